#include "ui/Environment.h"

namespace ui {
namespace {

const Environment defaultEnvironment{};
thread_local const Environment* current = nullptr;

} // namespace

const Environment& environment() { return current ? *current : defaultEnvironment; }

EnvironmentScope::EnvironmentScope(const Environment& env) : previous_(current), env_(env) { current = &env_; }

EnvironmentScope::~EnvironmentScope() { current = previous_; }

bool isAvailable(int major, int minor) { return environment().systemVersion >= SystemVersion{major, minor}; }

} // namespace ui
