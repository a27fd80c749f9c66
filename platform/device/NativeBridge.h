#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform
{

class Application;

// A value crossing the bridge: nothing (a void method, an unknown method), a boolean, a 32-bit
// integer or a text.
using NativeValue = std::variant<std::monostate, bool, std::int32_t, std::string>;
using NativeArguments = std::vector<NativeValue>;
// One native method: takes the call's arguments and answers synchronously. Methods that answer
// later do so by messages to named scene objects (Messages.h).
using NativeMethod = std::function<NativeValue(const NativeArguments& arguments)>;

// The typed reads of a native answer; a value of another kind gives the default.
std::string NativeString(const NativeValue& value, std::string defaultValue = {});
std::int32_t NativeInt(const NativeValue& value, std::int32_t defaultValue = 0);
bool NativeBool(const NativeValue& value, bool defaultValue = false);

// One call as the bridge saw it: the class (or, for an object, its class), the method and the
// arguments.
struct NativeCall
{
    std::string className;
    std::string methodName;
    NativeArguments arguments;
    bool onObject = false;  // an instance method of a native object rather than a static one
};

// The platform's bridge to the maker's native plug-in classes and to a few classes of the device
// itself: static methods and static fields by class name, and instance methods of the app's main
// view. On the desktop the classes are implemented in C++ (DesktopPlugins.h) from the device
// profile; a host or a test may replace any method with `RegisterStaticMethod`.
//
// Every call and class lookup is recorded, so tests can see what reached the device. One per
// application (`Application::Service`); main thread only.
class NativeBridge
{
public:
    explicit NativeBridge(Application& app);
    NativeBridge(const NativeBridge&) = delete;
    NativeBridge& operator=(const NativeBridge&) = delete;

    // Adds or replaces one static method (the class is made when new).
    void RegisterStaticMethod(std::string className, std::string methodName, NativeMethod method);
    void RegisterStaticField(std::string className, std::string fieldName, NativeValue value);
    // Adds or replaces an instance method of the main view.
    void RegisterMainViewMethod(std::string methodName, NativeMethod method);

    // Whether the class exists; every lookup is recorded.
    bool LookUpClass(std::string_view className);
    // Calls a static method. An unknown class or method answers nothing and is reported to the
    // application's error sink, as a failed native call would be.
    NativeValue CallStatic(std::string_view className, std::string_view methodName, NativeArguments arguments = {});
    // A static field; nothing for an unknown one (reported likewise).
    NativeValue GetStaticField(std::string_view className, std::string_view fieldName);
    // Calls an instance method of the app's main view (the one view the engine draws into).
    NativeValue CallMainView(std::string_view methodName, NativeArguments arguments = {});

    // Calls, static and on the main view, in call order.
    const std::vector<NativeCall>& Calls() const { return m_calls; }
    // The calls made to one class, in order.
    std::vector<NativeCall> CallsTo(std::string_view className) const;
    // Class names passed to LookUpClass, in order.
    const std::vector<std::string>& ClassLookups() const { return m_lookups; }
    void ClearRecords();

    // The class name under which the main view's methods are recorded.
    static constexpr std::string_view MAIN_VIEW_CLASS = "android.view.View";

private:
    struct NativeClassDef
    {
        std::map<std::string, NativeMethod, std::less<>> staticMethods;
        std::map<std::string, NativeValue, std::less<>> staticFields;
    };

    Application& m_app;
    std::map<std::string, NativeClassDef, std::less<>> m_classes;
    std::map<std::string, NativeMethod, std::less<>> m_mainViewMethods;
    std::vector<NativeCall> m_calls;
    std::vector<std::string> m_lookups;
};

// A checked handle to a native class, as the framework keeps one after its first lookup. It holds
// only the class name; calls go to the bridge of the current application, so a handle kept in a
// static outlives any one application safely. An empty handle (an unknown class, or none looked
// up) answers every call with nothing. Main thread only.
class NativeClass
{
public:
    NativeClass() = default;

    // Looks the class up in the current application's bridge; empty when it is unknown or no
    // application exists.
    static NativeClass Find(std::string_view className);

    explicit operator bool() const { return !m_className.empty(); }
    const std::string& Name() const { return m_className; }

    NativeValue CallStatic(std::string_view methodName, NativeArguments arguments = {}) const;
    NativeValue GetStatic(std::string_view fieldName) const;

private:
    explicit NativeClass(std::string className) : m_className(std::move(className)) {}

    std::string m_className;
};

}
