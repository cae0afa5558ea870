/*
 * Keeps the application pointer and the GL attributes in the process state, so the static calls
 * work without an object at hand.
 */
#include "engine/director/Application.h"

namespace engine {
Application::Application() { processState().application = this; }

Application::~Application() {
    // A later object replaces an earlier one as the instance, so destroying the earlier one must
    // leave the pointer alone.
    if (processState().application == this) processState().application = nullptr;
}

Application* Application::instance() { return processState().application; }

void Application::setGlContextAttributes(const GlContextAttributes& attributes) {
    processState().glContextAttributes = attributes;
}

GlContextAttributes Application::glContextAttributes() { return processState().glContextAttributes; }

// The caller's array needs room for six ints; the default attributes give 8, 8, 8, 8, 24, 8.
void Application::glContextAttributesAsInts(int out[6]) {
    const GlContextAttributes& a = processState().glContextAttributes;
    out[0] = a.red;
    out[1] = a.green;
    out[2] = a.blue;
    out[3] = a.alpha;
    out[4] = a.depth;
    out[5] = a.stencil;
}

}  // namespace engine
