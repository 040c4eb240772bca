#pragma once
// ButtonHandlers: the button handlers game components offer to the scene editor, by name. A
// Button's "_onClick" bindings name a handler and the object whose component runs it.
//
//   // DebugPanel.cpp, at namespace scope:
//   ENGINE_HANDLER(DebugPanel, OnClearAllSaves_BtnClick);
//
//   // the scene file, on the Button:
//   "_onClick": [{"target": {"ref": "Canvas/Debug"},
//                 "method": "DebugPanel::OnClearAllSaves_BtnClick"}]
//
// The name is the class and the method as written in the registration. A handler is a public
// member function without arguments; it also runs on components of classes derived from the one
// that registered it.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;

class ButtonHandlers {
public:
    struct Handler {
        // Whether the handler can run on this component (it is of the registering class).
        std::function<bool(Component&)> accepts;
        std::function<void(Component&)> call;
    };

    // Returns true so it can initialise a static flag. A second handler of the same name is a
    // programming error and keeps the first.
    static bool Add(std::string name, Handler handler);
    // Null when no handler has that name.
    static const Handler* Find(std::string_view name);

    template <class T>
    static bool Register(std::string name, void (T::*method)()) {
        return Add(std::move(name),
                   Handler{[](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
                           [method](Component& c) {
                               if (T* t = dynamic_cast<T*>(&c))
                                   (t->*method)();
                           }});
    }
};

}  // namespace engine

#define ENGINE_HANDLER_JOIN2(a, b) a##b
#define ENGINE_HANDLER_JOIN(a, b) ENGINE_HANDLER_JOIN2(a, b)
// Registers Type::Method as the button handler "Type::Method". Use once per handler, in a source
// file at namespace scope.
#define ENGINE_HANDLER(Type, Method)                                   \
    static const bool ENGINE_HANDLER_JOIN(kEngineHandler_, __LINE__) = \
        ::engine::ButtonHandlers::Register<Type>(#Type "::" #Method, &Type::Method)
