/*
 * Subscribes to a fixed table of game events, keeping a count and the latest frame for each, and
 * compares the top screen and pop-up with the previous reading after every frame. An event's
 * position in the table ties the parts together: Attach connects entry i to Stamp(i), and lookups
 * by name come back to the same slot. BeginFrame has to precede the frame's work, because Stamp
 * uses the frame number it set, and AfterFrame has to follow it.
 */
#include "apps/gorsedale/HostGameWatch.h"

#include <algorithm>

#include "core/UI/PopUpBase.h"
#include "core/UI/ScreenManager.h"
#include "core/Zazoruze.h"
#include "game/Flow/GameplayEvents.h"
#include "platform/engine/SceneObject.h"

namespace
{

using Connector = std::function<Platform::EventConnection(std::function<void()>)>;

// Events with different argument lists fit one table because the connector wraps the stamp in a
// lambda that accepts the arguments and drops them. It holds the event by reference, so the event
// must outlive the connector.
template<typename... Args>
Connector Watch(Platform::Event<Args...>& event)
{
    return [&event](std::function<void()> stamp) {
        return event.Connect([stamp = std::move(stamp)](Args...) { stamp(); });
    };
}

// The watched events, by script name, in alphabetical order.
const std::vector<std::pair<std::string, Connector>>& Watched()
{
    // Built on the first call and never changed, so an index stays valid for the whole process. A
    // new event needs just a row here, in its alphabetical place, since EventNames() hands the
    // names out in this order.
    static const std::vector<std::pair<std::string, Connector>> events{
        {"CountdownFinished", Watch(GameplayEvents::CountdownFinishedEvent)},
        {"CountdownStarted", Watch(GameplayEvents::CountdownStartedEvent)},
        {"EndOfLevelReached", Watch(GameplayEvents::EndOfLevelReachedEvent)},
        {"FuelRefilled", Watch(GameplayEvents::FuelRefilled)},
        {"GameOver", Watch(GameplayEvents::GameOver)},
        {"GameStarted", Watch(GameplayEvents::GameStarted)},
        {"HideFTUE", Watch(GameplayEvents::HideFTUEEvent)},
        {"LevelComplete", Watch(GameplayEvents::LevelComplete)},
        {"LevelGenerated", Watch(GameplayEvents::LevelGeneratedEvent)},
        {"RecoveredVehicle", Watch(GameplayEvents::RecoveredVehicleEvent)},
        {"Respawn", Watch(GameplayEvents::RespawnEvent)},
        {"RestartedGame", Watch(GameplayEvents::RestartedGame)},
        {"ShowFTUE", Watch(GameplayEvents::ShowFTUEEvent)},
        {"StageComplete", Watch(GameplayEvents::StageComplete)},
        {"TruckFlipped", Watch(GameplayEvents::TruckFlippedEvent)},
    };
    return events;
}

// An unknown name gives the table's size, which callers recognise as out of range.
std::size_t IndexOf(std::string_view name)
{
    const auto& events = Watched();
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        if (events[i].first == name)
        {
            return i;
        }
    }
    return events.size();
}

}

HostGameWatch& HostGameWatch::Instance()
{
    static HostGameWatch watch;
    return watch;
}

const std::vector<std::string>& HostGameWatch::EventNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& [name, connect] : Watched())
        {
            list.push_back(name);
        }
        return list;
    }();
    return names;
}

bool HostGameWatch::IsEventName(std::string_view name)
{
    return IndexOf(name) < Watched().size();
}

void HostGameWatch::Attach()
{
    // Without this a second Attach would add its connections beside the earlier ones, and each
    // raise would count twice.
    Detach();
    const auto& events = Watched();
    // The slots must exist before the first connection is made, as Stamp indexes them without a
    // bounds check.
    m_raises.assign(events.size(), Raises{});
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        m_connections.push_back(events[i].second([this, i] { Stamp(i); }));
    }
}

// Leaves m_raises alone, so counts can still be read after detaching; the next Attach zeroes them.
// The frame number, level target and log stay too.
void HostGameWatch::Detach()
{
    m_connections.clear();
    m_screensSeen.clear();
    m_popUpsSeen.clear();
    m_screen = m_popUp = "none";
}

void HostGameWatch::Stamp(std::size_t event)
{
    Raises& raises = m_raises[event];
    ++raises.count;
    // The latest frame is enough to answer RaisedSince: after raises in frames 10 and 40, asking
    // since 20 holds (40 >= 20) and since 41 does not.
    raises.lastFrame = m_frame;
    const std::string& name = Watched()[event].first;
    if (name == "StageComplete" || name == "LevelComplete" || name == "GameOver" || name == "CountdownFinished" ||
        name == "TruckFlipped" || name == "RecoveredVehicle")
    {
        Log("frame " + std::to_string(m_frame) + ": " + name);
    }
}

bool HostGameWatch::RaisedSince(std::string_view event, int32_t since) const
{
    const std::size_t index = IndexOf(event);
    // The bounds check covers unknown names as well as calls before the first Attach, when there
    // are no slots. The count test matters because lastFrame starts at -1, which a `since` of -1
    // would otherwise match.
    return index < m_raises.size() && m_raises[index].count > 0 && m_raises[index].lastFrame >= since;
}

int32_t HostGameWatch::Count(std::string_view event) const
{
    const std::size_t index = IndexOf(event);
    return index < m_raises.size() ? m_raises[index].count : 0;
}

std::string HostGameWatch::ReadTopScreen()
{
    const auto* screens =
        QVUserInterface::ScreenManager::Exist() ? QVUserInterface::ScreenManager::Instance() : nullptr;
    const QVUserInterface::Screen* top = screens != nullptr ? screens->GetCurrentScreen() : nullptr;
    return top != nullptr ? top->Owner().Name() : std::string("none");
}

std::string HostGameWatch::ReadTopPopUp()
{
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    Platform::SceneObject* canvas = core != nullptr ? core->GetCanvas().Get() : nullptr;
    if (canvas == nullptr)
    {
        return "none";
    }
    // Goes from the last child to the first, because later siblings are drawn over earlier ones.
    // Testing before decrementing lets the unsigned index end at 0 without wrapping, and a canvas
    // without children gives no rounds.
    for (std::size_t i = canvas->ChildCount(); i-- > 0;)
    {
        Platform::SceneObject* child = canvas->Child(i);
        auto* popUp =
            child != nullptr && child->IsActiveInHierarchy() ? child->GetComponent<QVCore::UI::PopUpBase>() : nullptr;
        // A pop-up that is closing or not counted is passed over, and the search continues with
        // those beneath it.
        if (popUp != nullptr && popUp->IsCounted() && !popUp->IsClosing())
        {
            const std::string name = popUp->GetPopupTypeName();
            const std::size_t dot = name.rfind('.');
            // Cuts at the last dot, so "A.B.Shop" becomes "Shop"; a name without a dot is kept
            // whole.
            return dot == std::string::npos ? name : name.substr(dot + 1);
        }
    }
    return "none";
}

void HostGameWatch::Note(std::vector<std::pair<std::string, int32_t>>& seen, const std::string& name)
{
    // A linear search over a vector keeps the entries in the order first seen, which a map sorted
    // by name would lose.
    const auto found = std::find_if(seen.begin(), seen.end(), [&](const auto& entry) { return entry.first == name; });
    if (found != seen.end())
    {
        ++found->second;
    }
    else
    {
        seen.emplace_back(name, 1);
    }
}

// Compares names between frames, so something that opens and closes within one frame goes
// unnoticed. Readings of Shop, none, Shop count Shop twice, while Shop in consecutive readings
// counts once.
void HostGameWatch::AfterFrame()
{
    if (std::string screen = ReadTopScreen(); screen != m_screen)
    {
        m_screen = std::move(screen);
        if (m_screen != "none")
        {
            Note(m_screensSeen, m_screen);
        }
        Log("frame " + std::to_string(m_frame) + ": screen " + m_screen);
    }
    if (std::string popUp = ReadTopPopUp(); popUp != m_popUp)
    {
        m_popUp = std::move(popUp);
        if (m_popUp != "none")
        {
            Note(m_popUpsSeen, m_popUp);
        }
        Log("frame " + std::to_string(m_frame) + ": pop-up " + m_popUp);
    }
}

void HostGameWatch::Log(const std::string& line) const
{
    if (m_log)
    {
        m_log(line);
    }
}
