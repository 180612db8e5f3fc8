#pragma once
// Process-wide state of static services, kept where a test can reset it.
// Global<T>() is one T per type; ResetStatics() rebuilds every one of them fresh.
#include <functional>
#include <new>

namespace engine {

void RegisterStaticReset(std::function<void()> reset);
// Rebuilds every registered state, newest first.
void ResetStatics();

template <class T>
T& Global() {
    static T* instance = [] {
        T* p = new T();  // kept for the whole run; reachable, so no leak report
        RegisterStaticReset([p] {
            p->~T();
            new (p) T();
        });
        return p;
    }();
    return *instance;
}

}  // namespace engine
