/*
 * Chains the movements found on one object into an endless sequence. `PlayNext` moves the index
 * and `Play` starts the movement there, passing a callback that stores the overshoot in
 * `m_timeOffset` and calls `PlayNext` again, so the sequence runs on callbacks and needs no frame
 * step of its own. `m_current` starts at -1, so the first forward step lands on index 0.
 */
#include "gameplay/Patterns/Pattern.h"

namespace QVGameplay
{

void Pattern::Gather()
{
    // Both `OnStart` and `PlayNext` come here, so a pattern played before its own start already
    // has its list; the flag keeps movements from being added twice.
    if (m_gathered)
    {
        return;
    }
    m_gathered = true;
    for (PatternMovement* movement : Owner().GetComponents<PatternMovement>())
    {
        movement->HandOverToPattern();
        m_movements.emplace_back(movement);
    }
}

void Pattern::OnStart()
{
    Gather();
    if (m_playOnStart)
    {
        PlayNext();
    }
}

PatternMovement* Pattern::CurrentMovement() const
{
    if (m_current < 0 || m_current >= static_cast<int>(m_movements.size()))
    {
        return nullptr;
    }
    return m_movements[static_cast<std::size_t>(m_current)].Get();
}

void Pattern::PlayNext()
{
    Gather();
    const int count = static_cast<int>(m_movements.size());
    if (count == 0)
    {
        return;
    }
    m_current += m_backWards ? -1 : 1;
    // With three movements, stepping from index 2 gives 3: ping-pong turns round and replays index
    // 2 backwards, otherwise the index wraps to 0.
    if (m_current >= count)
    {
        if (m_pingpong)
        {
            m_backWards = true;
            m_current = count - 1;
        }
        else
        {
            m_current = 0;
        }
    }
    else if (m_current < 0)
    {
        m_backWards = false;
        m_current = 0;
    }
    Play();
}

void Pattern::Play()
{
    PatternMovement* movement = CurrentMovement();
    if (movement == nullptr)
    {
        return;
    }
    const float duration = movement->Duration();
    // Skipping stops after one full cycle, so steps of no length (or a huge carried time) cannot
    // recurse without end; what is left is carried into the movement played.
    const bool maySkip = m_skips < static_cast<int>(m_movements.size());
    if (maySkip && m_timeOffset < 0.0f)
    {
        ++m_skips;
        m_current -= 1;
        m_timeOffset += duration;
        PlayNext();
        return;
    }
    // With 1.5 seconds carried and a step of 1 second, that step is skipped and the next one
    // starts 0.5 seconds in.
    if (maySkip && m_timeOffset >= duration)
    {
        ++m_skips;
        m_timeOffset -= duration;
        PlayNext();
        return;
    }
    m_skips = 0;
    Platform::Ref<Pattern> self = this;
    auto finished = [self](float leftOver) {
        if (Pattern* pattern = self.Get())
        {
            pattern->m_timeOffset = leftOver;
            pattern->PlayNext();
        }
    };
    if (m_backWards)
    {
        movement->PlayBackwards(finished, m_timeOffset, m_speedMultiplier);
    }
    else
    {
        movement->Play(finished, m_timeOffset, m_speedMultiplier);
    }
}

void Pattern::StopPattern()
{
    if (PatternMovement* movement = CurrentMovement())
    {
        // The index stays on the stopped movement, so a later `PlayNext` goes on to its neighbour
        // instead of resuming it.
        movement->Stop(false);
    }
}

}
