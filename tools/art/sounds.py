"""Sound synthesis: music-box loop and UI effects.

Notes are synthesised here (stdlib only) into WAV files, sox adds reverb,
filters and loudness normalisation, lame encodes 44.1 kHz MP3.  The music is
periodic: every note that rings past the end of the loop is wrapped into its
start, and the reverb runs over three copies of the loop of which the middle
one is kept, so the end joins the start without a click or a gap in the tail.
"""
import math
import os
import random
import struct
import subprocess
import wave
from array import array

SR = 44100


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


NOTE = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}


def nn(s):
    """'C5' / 'F#4' -> midi number."""
    k = NOTE[s[0]] + (1 if '#' in s else 0) - (1 if 'b' in s[1:] else 0)
    return 12 * (int(s[-1]) + 1) + k


_cache = {}


def tone(kind, freq, dur):
    key = (kind, round(freq, 3), dur)
    if key in _cache:
        return _cache[key]
    n = int(dur * SR)
    out = array('f', bytes(4 * n))
    if kind == 'box':        # music box: bright partials, quick decay
        parts = ((1, 1.0, 1.6), (2, 0.35, 0.9), (3, 0.12, 0.5), (4.2, 0.08, 0.3), (5.4, 0.04, 0.2))
    elif kind == 'bell':     # softer bell
        parts = ((1, 1.0, 1.2), (2.01, 0.3, 0.7), (2.76, 0.18, 0.4), (5.4, 0.06, 0.15))
    elif kind == 'bass':
        parts = ((1, 1.0, 1.4), (2, 0.2, 0.8))
    elif kind == 'pluck':
        parts = ((1, 1.0, 0.08), (2, 0.5, 0.05), (3, 0.25, 0.03))
    else:                    # 'sine' blip
        parts = ((1, 1.0, 0.12),)
    for p, amp, tau in parts:
        w = 2 * math.pi * freq * p / SR
        if freq * p > SR / 2.2:
            continue
        dec = math.exp(-1.0 / (tau * SR))
        a = amp
        for i in range(n):
            out[i] += a * math.sin(w * i)
            a *= dec
    att = int(0.004 * SR)
    for i in range(min(att, n)):
        out[i] *= i / att
    rel = int(0.03 * SR)
    for i in range(rel):
        out[n - 1 - i] *= i / rel
    _cache[key] = out
    return out


def mix_into(buf, snd, start, gain, wrap=False):
    L = len(buf)
    s = int(start)
    n = len(snd)
    if not wrap:
        e = min(L, s + n)
        if e > s:
            buf[s:e] = array('f', [a + gain * b for a, b in zip(buf[s:e], snd[:e - s])])
        return
    pos = 0
    while pos < n:
        i = (s + pos) % L
        k = min(n - pos, L - i)
        buf[i:i + k] = array('f', [a + gain * b for a, b in zip(buf[i:i + k], snd[pos:pos + k])])
        pos += k


def sweep(f0, f1, dur, tau, kind='sine'):
    n = int(dur * SR)
    out = array('f', bytes(4 * n))
    ph = 0.0
    for i in range(n):
        t = i / float(n)
        f = f0 * (f1 / f0) ** t
        ph += 2 * math.pi * f / SR
        v = math.sin(ph)
        if kind == 'tri':
            v = 2 / math.pi * math.asin(v)
        out[i] = v * math.exp(-i / (tau * SR)) * min(1.0, i / (0.003 * SR))
    return out


def noise(dur, tau, seed=1):
    r = random.Random(seed)
    n = int(dur * SR)
    return array('f', [(r.random() * 2 - 1) * math.exp(-i / (tau * SR)) for i in range(n)])


def write_wav(path, buf, peak=0.6):
    m = max(1e-9, max(abs(x) for x in buf))
    g = peak / m
    data = array('h', [int(max(-32767, min(32767, x * g * 32767))) for x in buf])
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())


# ------------------------------------------------------------------ music
CHORDS = [('C', ['C4', 'E4', 'G4']), ('G', ['G3', 'B3', 'D4']), ('Am', ['A3', 'C4', 'E4']), ('F', ['F3', 'A3', 'C4']),
          ('C', ['C4', 'E4', 'G4']), ('Em', ['E3', 'G3', 'B3']), ('F', ['F3', 'A3', 'C4']), ('G', ['G3', 'B3', 'D4']),
          ('Am', ['A3', 'C4', 'E4']), ('F', ['F3', 'A3', 'C4']), ('Dm', ['D3', 'F3', 'A3']), ('G', ['G3', 'B3', 'D4'])]
MELODY = [  # one bar each: (beat, note, beats)
    [(0, 'E5', 1), (1, 'G5', 1), (2, 'C6', 1.5), (3.5, 'B5', 0.5)],
    [(0, 'D6', 1.5), (1.5, 'B5', 0.5), (2, 'G5', 2)],
    [(0, 'C6', 1), (1, 'E6', 1), (2, 'A5', 2)],
    [(0, 'A5', 1), (1, 'C6', 1), (2, 'F5', 1), (3, 'G5', 1)],
    [(0, 'E5', 1), (1, 'G5', 1), (2, 'C6', 1), (3, 'E6', 1)],
    [(0, 'D6', 1.5), (1.5, 'B5', 0.5), (2, 'G5', 2)],
    [(0, 'F5', 1), (1, 'A5', 1), (2, 'C6', 1), (3, 'A5', 1)],
    [(0, 'B5', 2), (2, 'D6', 2)],
    [(0, 'C6', 1), (1, 'B5', 0.5), (1.5, 'A5', 0.5), (2, 'E5', 2)],
    [(0, 'F5', 1), (1, 'A5', 1), (2, 'C6', 2)],
    [(0, 'D6', 1), (1, 'C6', 1), (2, 'A5', 1), (3, 'F5', 1)],
    [(0, 'G5', 1.5), (1.5, 'A5', 0.5), (2, 'B5', 1), (3, 'D6', 1)],
]
BEAT = 0.5          # 120 beats a minute, 4 beats a bar -> 2 s a bar, 24 s a loop


def music(tmp):
    bar = 4 * BEAT
    L = int(round(len(CHORDS) * bar * SR))
    buf = array('f', bytes(4 * L))
    for b, (name, notes) in enumerate(CHORDS):
        t0 = b * bar
        root = nn(notes[0])
        mix_into(buf, tone('bass', midi(root - 12), 2.4), t0 * SR, 0.35, True)
        arp = [notes[0], notes[1], notes[2], notes[1]] * 2
        for k, s in enumerate(arp):
            n = nn(s) + (12 if k in (2, 6) else 0)
            mix_into(buf, tone('box', midi(n + 12), 1.6), (t0 + k * BEAT / 2) * SR, 0.22 if k % 2 else 0.28, True)
        for beat, s, ln in MELODY[b]:
            mix_into(buf, tone('bell', midi(nn(s)), max(1.2, ln * BEAT + 0.8)), (t0 + beat * BEAT) * SR, 0.42, True)
    raw = os.path.join(tmp, 'bg_raw.wav')
    write_wav(raw, buf * 3 if False else array('f', list(buf) * 3), 0.8)
    out = os.path.join(tmp, 'BG.wav')
    subprocess.run(['sox', '-R', '-V1', raw, out, 'reverb', '45', '50', '80', 'trim', '%ds' % L, '%ds' % L], check=True)
    return out


# ------------------------------------------------------------------ effects
def fx(tmp, name, build, sox_fx=()):
    buf = build()
    raw = os.path.join(tmp, name + '_raw.wav')
    write_wav(raw, buf)
    out = os.path.join(tmp, name + '.wav')
    subprocess.run(['sox', '-R', '-V1', raw, out] + list(sox_fx), check=True)
    return out


def seq(parts, dur):
    buf = array('f', bytes(4 * int(dur * SR)))
    for t, snd, g in parts:
        mix_into(buf, snd, t * SR, g)
    return buf


def effects(tmp):
    E = {}
    # play button: a bubbly rising pop
    E['Button'] = fx(tmp, 'Button', lambda: seq([(0, sweep(420, 980, 0.16, 0.05), 1.0),
                                                   (0.05, tone('box', midi(nn('G6')), 0.3), 0.35)], 0.32),
                     ['fade', 'q', '0', '0.32', '0.06'])
    # home button of the selection: a softer, lower bloop
    E['button'] = fx(tmp, 'button', lambda: seq([(0, sweep(300, 560, 0.14, 0.05, 'tri'), 1.0),
                                                   (0.07, sweep(450, 760, 0.12, 0.04, 'tri'), 0.7)], 0.3),
                     ['fade', 'q', '0', '0.3', '0.05'])
    # click 1: a crisp wooden tick
    E['Click_1'] = fx(tmp, 'Click_1', lambda: seq([(0, tone('pluck', 1800, 0.09), 1.0), (0, noise(0.02, 0.004, 3), 0.5)], 0.12),
                      ['highpass', '600', 'fade', 'q', '0', '0.12', '0.03'])
    # click 2: a two-note "next" blip
    E['Click_2'] = fx(tmp, 'Click_2', lambda: seq([(0, tone('pluck', midi(nn('E6')), 0.12), 1.0),
                                                    (0.08, tone('pluck', midi(nn('A6')), 0.16), 1.0)], 0.26),
                      ['fade', 'q', '0', '0.26', '0.05'])
    # tap: a short mellow tap
    E['Tap_Sound'] = fx(tmp, 'Tap_Sound', lambda: seq([(0, sweep(900, 700, 0.1, 0.025, 'tri'), 1.0)], 0.14),
                        ['lowpass', '4000', 'fade', 'q', '0', '0.14', '0.04'])
    # make-up / wardrobe item: a sparkling chime run
    def chime():
        parts = []
        for k, s in enumerate(('C6', 'E6', 'G6', 'C7', 'E7')):
            parts.append((k * 0.055, tone('bell', midi(nn(s)), 0.7), 0.55 - k * 0.05))
        parts.append((0.22, tone('box', midi(nn('G7')), 0.5), 0.2))
        return seq(parts, 0.95)
    E['MakeUp_Items'] = fx(tmp, 'MakeUp_Items', chime, ['reverb', '30', '50', '60', 'trim', '0', '0.95', 'fade', 'q', '0', '0.95', '0.25'])
    # well done: a happy fanfare jingle
    def jingle():
        parts = []
        for t, s in ((0, 'G5'), (0.12, 'C6'), (0.24, 'E6'), (0.36, 'G6')):
            parts.append((t, tone('bell', midi(nn(s)), 0.6), 0.5))
            parts.append((t, tone('box', midi(nn(s) - 12), 0.5), 0.3))
        for s in ('C6', 'E6', 'G6', 'C7'):
            parts.append((0.52, tone('bell', midi(nn(s)), 1.2), 0.35))
        parts.append((0.52, tone('bass', midi(nn('C4')), 1.0), 0.5))
        for k in range(6):
            parts.append((0.6 + k * 0.07, tone('box', midi(nn(('E7', 'G7', 'C8')[k % 3])), 0.3), 0.12))
        return seq(parts, 1.6)
    E['Velly_Sound'] = fx(tmp, 'Velly_Sound', jingle, ['reverb', '35', '50', '70', 'trim', '0', '1.6', 'fade', 'q', '0', '1.6', '0.4'])
    # camera shutter: two filtered clicks and a tiny whirr
    E['Camera'] = fx(tmp, 'Camera', lambda: seq([(0, noise(0.05, 0.008, 5), 1.0), (0.1, noise(0.06, 0.012, 7), 0.9),
                                                  (0.02, sweep(180, 120, 0.12, 0.05), 0.25)], 0.24),
                     ['highpass', '1200', 'lowpass', '7000', 'compand', '0.001,0.04', '-70,-70,-40,-14,0,-4', 'fade', 'q', '0', '0.24', '0.04'])
    return E


def levels(wav):
    """(peak dB, RMS dB) of a sound file, read from sox's stats."""
    r = subprocess.run(['sox', '-R', wav, '-n', 'stats'], capture_output=True, text=True, check=True).stderr
    vals = {}
    for line in r.splitlines():
        for key in ('Pk lev dB', 'RMS lev dB'):
            if line.startswith(key):
                vals[key] = float(line.split()[-1])
    return vals['Pk lev dB'], vals['RMS lev dB']


def encode(wav, mp3, rms_target):
    """Bring the sound to a common loudness (RMS), never above -1 dB peak, and encode it."""
    norm = wav[:-4] + '_n.wav'
    pk, rms = levels(wav)
    gain = min(rms_target - rms, -1.0 - pk)
    subprocess.run(['sox', '-R', '-V1', wav, '-r', '44100', '-c', '1', norm, 'gain', '%.2f' % gain], check=True)
    subprocess.run(['lame', '--quiet', '-h', '-b', '96' if 'BG' in wav else '64', '--resample', '44.1', norm, mp3 + '.tmp'],
                   check=True)
    os.replace(mp3 + '.tmp', mp3)


# loudness targets (RMS dBFS): the music sits a little under the effects
LEVELS = {'BG': -19.0, 'Button': -17.0, 'button': -17.0, 'Click_1': -18.0, 'Click_2': -17.0, 'Tap_Sound': -18.0,
          'MakeUp_Items': -17.0, 'Velly_Sound': -16.0, 'Camera': -17.0}


def write(assets_dir, tmp):
    os.makedirs(tmp, exist_ok=True)
    files = {'BG': music(tmp)}
    files.update(effects(tmp))
    for name, wav in files.items():
        encode(wav, os.path.join(assets_dir, name + '.mp3'), LEVELS[name])
    return len(files)
