#include "engine/director/Application.h"

namespace engine {
namespace {
Application* g_instance = nullptr;
GlContextAttributes g_attributes;
}  // namespace

Application::Application() { g_instance = this; }

Application::~Application() {
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::instance() { return g_instance; }

void Application::setGlContextAttributes(const GlContextAttributes& attributes) { g_attributes = attributes; }

GlContextAttributes Application::glContextAttributes() { return g_attributes; }

void Application::glContextAttributesAsInts(int out[6]) {
    out[0] = g_attributes.red;
    out[1] = g_attributes.green;
    out[2] = g_attributes.blue;
    out[3] = g_attributes.alpha;
    out[4] = g_attributes.depth;
    out[5] = g_attributes.stencil;
}

}  // namespace engine
