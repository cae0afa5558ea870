"""Particle description files (XML property lists, every key written).

The particle pictures themselves are drawn in ui.py (bubble.png,
sparkle_star.png, sparkle_heart.png, sparkle_dot.png).
"""
import os

# every key of the format, with a neutral default
BASE = {
    'maxParticles': 30, 'duration': 0.3, 'particleLifespan': 0.6, 'particleLifespanVariance': 0.2,
    'emissionRate': 100.0, 'angle': 90.0, 'angleVariance': 180.0, 'emitterType': 0,
    'sourcePositionx': 0.0, 'sourcePositiony': 0.0,
    'sourcePositionVariancex': 10.0, 'sourcePositionVariancey': 10.0,
    'startParticleSize': 24.0, 'startParticleSizeVariance': 8.0,
    'finishParticleSize': 4.0, 'finishParticleSizeVariance': 2.0,
    'rotationStart': 0.0, 'rotationStartVariance': 90.0, 'rotationEnd': 180.0, 'rotationEndVariance': 90.0,
    'startColorRed': 1.0, 'startColorGreen': 1.0, 'startColorBlue': 1.0, 'startColorAlpha': 1.0,
    'startColorVarianceRed': 0.0, 'startColorVarianceGreen': 0.0, 'startColorVarianceBlue': 0.0,
    'startColorVarianceAlpha': 0.0,
    'finishColorRed': 1.0, 'finishColorGreen': 1.0, 'finishColorBlue': 1.0, 'finishColorAlpha': 0.0,
    'finishColorVarianceRed': 0.0, 'finishColorVarianceGreen': 0.0, 'finishColorVarianceBlue': 0.0,
    'finishColorVarianceAlpha': 0.0,
    'blendFuncSource': 770, 'blendFuncDestination': 1,
    'gravityx': 0.0, 'gravityy': 0.0, 'speed': 100.0, 'speedVariance': 30.0,
    'radialAcceleration': 0.0, 'radialAccelVariance': 0.0,
    'tangentialAcceleration': 0.0, 'tangentialAccelVariance': 0.0, 'rotationIsDir': 0,
    'maxRadius': 0.0, 'maxRadiusVariance': 0.0, 'minRadius': 0.0, 'minRadiusVariance': 0.0,
    'rotatePerSecond': 0.0, 'rotatePerSecondVariance': 0.0,
    'textureFileName': 'sparkle_star.png', 'yCoordFlipped': 1,
}
INTS = {'maxParticles', 'emitterType', 'blendFuncSource', 'blendFuncDestination', 'rotationIsDir', 'yCoordFlipped'}

EFFECTS = {
    # soft bubbles drifting up over the whole selection backdrop, forever.  The emitter
    # stands at the screen centre; the birth area covers the whole screen (variance
    # 400 x 560) so the effect needs no emitter offset, and each bubble fades out as it rises.
    'Bubble_BG_Part.plist': dict(
        maxParticles=50, duration=-1.0, particleLifespan=7.0, particleLifespanVariance=2.0, emissionRate=7.0,
        angle=90.0, angleVariance=12.0, sourcePositionVariancex=400.0, sourcePositionVariancey=560.0,
        startParticleSize=44.0, startParticleSizeVariance=22.0, finishParticleSize=60.0, finishParticleSizeVariance=20.0,
        rotationStart=0.0, rotationStartVariance=20.0, rotationEnd=0.0, rotationEndVariance=20.0,
        startColorRed=1.0, startColorGreen=0.92, startColorBlue=0.98, startColorAlpha=0.85,
        startColorVarianceRed=0.0, startColorVarianceGreen=0.08, startColorVarianceBlue=0.02, startColorVarianceAlpha=0.15,
        finishColorRed=0.9, finishColorGreen=0.85, finishColorBlue=1.0, finishColorAlpha=0.0,
        blendFuncSource=770, blendFuncDestination=771, gravityx=0.0, gravityy=6.0, speed=70.0, speedVariance=30.0,
        tangentialAcceleration=0.0, tangentialAccelVariance=6.0, textureFileName='bubble.png'),
    # hair: a rain of pink-gold stars over the head
    'Hair_partical.plist': dict(
        maxParticles=40, duration=0.35, particleLifespan=0.75, particleLifespanVariance=0.15, emissionRate=115.0,
        angle=90.0, angleVariance=180.0, sourcePositionVariancex=70.0, sourcePositionVariancey=30.0,
        startParticleSize=30.0, startParticleSizeVariance=10.0, finishParticleSize=6.0, finishParticleSizeVariance=3.0,
        startColorRed=1.0, startColorGreen=0.72, startColorBlue=0.85, startColorAlpha=1.0,
        startColorVarianceRed=0.0, startColorVarianceGreen=0.15, startColorVarianceBlue=0.1,
        finishColorRed=1.0, finishColorGreen=0.9, finishColorBlue=0.6, finishColorAlpha=0.0,
        gravityx=0.0, gravityy=-160.0, speed=110.0, speedVariance=40.0, textureFileName='sparkle_star.png'),
    # dress: hearts and glow over the gown
    'dress_change_part.plist': dict(
        maxParticles=60, duration=0.4, particleLifespan=0.8, particleLifespanVariance=0.1, emissionRate=150.0,
        angle=90.0, angleVariance=60.0, sourcePositionVariancex=100.0, sourcePositionVariancey=200.0,
        startParticleSize=30.0, startParticleSizeVariance=10.0, finishParticleSize=8.0, finishParticleSizeVariance=4.0,
        rotationStart=0.0, rotationStartVariance=25.0, rotationEnd=0.0, rotationEndVariance=25.0,
        startColorRed=1.0, startColorGreen=0.6, startColorBlue=0.8, startColorAlpha=1.0,
        startColorVarianceRed=0.0, startColorVarianceGreen=0.2, startColorVarianceBlue=0.15,
        finishColorRed=0.85, finishColorGreen=0.7, finishColorBlue=1.0, finishColorAlpha=0.0,
        gravityx=0.0, gravityy=60.0, speed=60.0, speedVariance=30.0, textureFileName='sparkle_heart.png'),
    # small accessories: a quick burst of periwinkle and lilac stars
    'star_blue.plist': dict(
        maxParticles=30, duration=0.25, particleLifespan=0.6, particleLifespanVariance=0.15, emissionRate=120.0,
        angle=90.0, angleVariance=180.0, sourcePositionVariancex=14.0, sourcePositionVariancey=14.0,
        startParticleSize=24.0, startParticleSizeVariance=8.0, finishParticleSize=4.0, finishParticleSizeVariance=2.0,
        startColorRed=0.62, startColorGreen=0.74, startColorBlue=1.0, startColorAlpha=1.0,
        startColorVarianceRed=0.15, startColorVarianceGreen=0.1, startColorVarianceBlue=0.0,
        finishColorRed=1.0, finishColorGreen=0.85, finishColorBlue=1.0, finishColorAlpha=0.0,
        gravityx=0.0, gravityy=-40.0, speed=90.0, speedVariance=30.0, textureFileName='sparkle_star.png'),
    # earrings: a tiny twinkle at each ear (the studio scales it by 1.7)
    'star_earring.plist': dict(
        maxParticles=12, duration=0.2, particleLifespan=0.5, particleLifespanVariance=0.1, emissionRate=60.0,
        angle=90.0, angleVariance=180.0, sourcePositionVariancex=4.0, sourcePositionVariancey=6.0,
        startParticleSize=12.0, startParticleSizeVariance=4.0, finishParticleSize=2.0, finishParticleSizeVariance=1.0,
        startColorRed=1.0, startColorGreen=0.93, startColorBlue=0.7, startColorAlpha=1.0,
        startColorVarianceRed=0.0, startColorVarianceGreen=0.05, startColorVarianceBlue=0.2,
        finishColorRed=1.0, finishColorGreen=0.8, finishColorBlue=0.95, finishColorAlpha=0.0,
        gravityx=0.0, gravityy=0.0, speed=28.0, speedVariance=10.0, textureFileName='sparkle_dot.png'),
}


def plist_text(values):
    v = dict(BASE)
    v.update(values)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>']
    for k in sorted(v):
        x = v[k]
        lines.append('\t<key>%s</key>' % k)
        if isinstance(x, str):
            lines.append('\t<string>%s</string>' % x)
        elif k in INTS:
            lines.append('\t<integer>%d</integer>' % int(x))
        else:
            lines.append('\t<real>%s</real>' % repr(float(x)))
    lines += ['</dict>', '</plist>', '']
    return '\n'.join(lines)


def write(assets_dir, svg_dir=None):
    for name, values in EFFECTS.items():
        with open(os.path.join(assets_dir, name), 'w', encoding='utf-8') as f:
            f.write(plist_text(values))
    return len(EFFECTS)
