#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/PointerEvent.h"

namespace Platform::Testing {

// Records every pointer event it receives as "<object>:<event>" into a shared log.
class PointerRecorder : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler {
public:
    explicit PointerRecorder(std::vector<std::string>& log) : m_log(log) {}

    void OnPointerDown(const PointerEvent& event) override { Record("down", event); }
    void OnPointerUp(const PointerEvent& event) override { Record("up", event); }
    void OnPointerClick(const PointerEvent& event) override { Record("click", event); }
    void OnBeginDrag(const PointerEvent& event) override { Record("begin", event); }
    void OnDrag(const PointerEvent& event) override { Record("drag", event); }
    void OnEndDrag(const PointerEvent& event) override { Record("end", event); }

    PointerEvent m_last;

private:
    void Record(const char* what, const PointerEvent& event)
    {
        m_log.push_back(Name() + ":" + what);
        m_last = event;
    }

    std::vector<std::string>& m_log;
};

// Only presses and releases, as a touch area does.
class PressRecorder : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    explicit PressRecorder(std::vector<std::string>& log) : m_log(log) {}

    void OnPointerDown(const PointerEvent&) override { m_log.push_back(Name() + ":down"); }
    void OnPointerUp(const PointerEvent&) override { m_log.push_back(Name() + ":up"); }

private:
    std::vector<std::string>& m_log;
};

}
