/*
 * Routes calls by class and method name to registered functions, and notes what was asked for
 * before looking for it, so failed calls show up in the records too. The bridge owns the tables
 * and the records; a class handle holds a name and finds the current application's bridge anew for
 * each call. Failures inside the bridge give an empty value and a report to the application, which
 * the typed reads then turn into the caller's default.
 */
#include "platform/device/NativeBridge.h"

#include <utility>

#include "platform/device/DesktopPlugins.h"
#include "platform/engine/Application.h"

namespace Platform
{

// Reads without converting: an integer 5 read as text gives the default, not "5". The same holds
// for the two reads below, so a boolean true read as an integer gives the default and not 1.
std::string NativeString(const NativeValue& value, std::string defaultValue)
{
    const std::string* text = std::get_if<std::string>(&value);
    return text != nullptr ? *text : std::move(defaultValue);
}

std::int32_t NativeInt(const NativeValue& value, std::int32_t defaultValue)
{
    const std::int32_t* number = std::get_if<std::int32_t>(&value);
    return number != nullptr ? *number : defaultValue;
}

bool NativeBool(const NativeValue& value, bool defaultValue)
{
    const bool* flag = std::get_if<bool>(&value);
    return flag != nullptr ? *flag : defaultValue;
}

NativeBridge::NativeBridge(Application& app) : m_app(app)
{
    // Runs in the constructor's body, when the tables are already built and can take
    // registrations. Later registrations under the same names replace these.
    DesktopPlugins::Register(*this, app);
}

void NativeBridge::RegisterStaticMethod(std::string className, std::string methodName, NativeMethod method)
{
    m_classes[std::move(className)].staticMethods[std::move(methodName)] = std::move(method);
}

void NativeBridge::RegisterStaticField(std::string className, std::string fieldName, NativeValue value)
{
    m_classes[std::move(className)].staticFields[std::move(fieldName)] = std::move(value);
}

void NativeBridge::RegisterMainViewMethod(std::string methodName, NativeMethod method)
{
    m_mainViewMethods[std::move(methodName)] = std::move(method);
}

bool NativeBridge::LookUpClass(std::string_view className)
{
    m_lookups.emplace_back(className);
    return m_classes.find(className) != m_classes.end();
}

NativeValue NativeBridge::CallStatic(std::string_view className, std::string_view methodName,
                                     NativeArguments arguments)
{
    // Recorded before the call runs, so a call made from inside the method is listed after the one
    // that caused it. The arguments are copied, since the method still needs them below.
    m_calls.push_back(NativeCall{std::string(className), std::string(methodName), arguments, false});
    const auto found = m_classes.find(className);
    if (found == m_classes.end())
    {
        m_app.ReportError("native class not found: " + std::string(className));
        return {};
    }
    const auto method = found->second.staticMethods.find(methodName);
    // A method registered with an empty function counts as not found; invoking it would throw
    // std::bad_function_call.
    if (method == found->second.staticMethods.end() || !method->second)
    {
        m_app.ReportError("native method not found: " + std::string(className) + "." + std::string(methodName));
        return {};
    }
    // Copied first: a method may replace itself (or others) while it runs.
    const NativeMethod call = method->second;
    return call(arguments);
}

// Field reads leave no entry in the call records; an unknown class and an unknown field end in the
// same report.
NativeValue NativeBridge::GetStaticField(std::string_view className, std::string_view fieldName)
{
    const auto found = m_classes.find(className);
    if (found != m_classes.end())
    {
        const auto field = found->second.staticFields.find(fieldName);
        if (field != found->second.staticFields.end())
        {
            return field->second;
        }
    }
    m_app.ReportError("native field not found: " + std::string(className) + "." + std::string(fieldName));
    return {};
}

NativeValue NativeBridge::CallMainView(std::string_view methodName, NativeArguments arguments)
{
    m_calls.push_back(NativeCall{std::string(MAIN_VIEW_CLASS), std::string(methodName), arguments, true});
    const auto method = m_mainViewMethods.find(methodName);
    if (method == m_mainViewMethods.end() || !method->second)
    {
        m_app.ReportError("native method not found: " + std::string(MAIN_VIEW_CLASS) + "." + std::string(methodName));
        return {};
    }
    // Copied for the same reason as in CallStatic: the method may register a new one under its own
    // name while it runs.
    const NativeMethod call = method->second;
    return call(arguments);
}

std::vector<NativeCall> NativeBridge::CallsTo(std::string_view className) const
{
    std::vector<NativeCall> calls;
    for (const NativeCall& call : m_calls)
    {
        if (call.className == className)
        {
            calls.push_back(call);
        }
    }
    return calls;
}

// Drops the records but keeps the registered classes, fields and methods.
void NativeBridge::ClearRecords()
{
    m_calls.clear();
    m_lookups.clear();
}

NativeClass NativeClass::Find(std::string_view className)
{
    Application* app = Application::Current();
    // The null test must come first, as the service is reached through the application.
    if (app == nullptr || !app->Service<NativeBridge>().LookUpClass(className))
    {
        return {};
    }
    return NativeClass(std::string(className));
}

NativeValue NativeClass::CallStatic(std::string_view methodName, NativeArguments arguments) const
{
    Application* app = Application::Current();
    // An empty handle returns here without reaching the bridge, so the call is neither recorded
    // nor reported.
    if (!*this || app == nullptr)
    {
        return {};
    }
    return app->Service<NativeBridge>().CallStatic(m_className, methodName, std::move(arguments));
}

NativeValue NativeClass::GetStatic(std::string_view fieldName) const
{
    Application* app = Application::Current();
    if (!*this || app == nullptr)
    {
        return {};
    }
    return app->Service<NativeBridge>().GetStaticField(m_className, fieldName);
}

}
