#pragma once

#include <QJSEngine>

namespace murrin {

template <class T> class SingleInstance;

// The private token of a single-instance class T: only T and its accessor can make one, so the
// one instance can only come from T's own access operation.
template <class T> class Single {
    friend T;
    friend class SingleInstance<T>;
    Single() = default;
};

// The one instance of T, made on the first get() with T's token and kept until the process ends.
// T's constructor takes a Single<T>. QML singletons hand out the same instance through qml().
template <class T> class SingleInstance {
public:
    static T *get()
    {
        T *&instance = slot();
        if (!instance)
            instance = new T(Single<T>{});
        return instance;
    }
    // The instance if it was made, else null; never makes one.
    static T *existing() { return slot(); }
    // The instance as a QML singleton's create() returns it: owned by C++, never by the engine.
    static T *qml(QJSEngine *engine)
    {
        T *instance = get();
        engine->setObjectOwnership(instance, QJSEngine::CppOwnership);
        return instance;
    }
    // Drops the instance, so the next get() makes a fresh one (tests, between cases).
    static void reset()
    {
        T *instance = slot();
        slot() = nullptr;
        delete instance;
    }
    // An instance that ends on its own (deleted elsewhere) clears the slot.
    static void forget(const T *instance)
    {
        if (slot() == instance)
            slot() = nullptr;
    }

private:
    static T *&slot()
    {
        static T *instance = nullptr;
        return instance;
    }
};

} // namespace murrin
