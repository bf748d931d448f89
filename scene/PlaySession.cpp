#include "scene/PlaySession.h"

#include "scene/Scene.h"
#include "world/StateSentence.h"

namespace tarvik {

Redraw PlaySession::Tick()
{
    bool const playing = m_world.m_mode == ModePlaying;
    std::int32_t const speed = m_world.m_speed;
    TickReport report { 0, m_placed };
    Redraw const redraw = m_world.WalkTick(report);
    if (playing)
        m_steps += speed;
    m_eaten += report.m_eaten;
    m_lastEaten = report.m_eaten;
    return redraw;
}

void PlaySession::CarryOut(Redraw redraw)
{
    switch (redraw) {
    case RedrawAll:
        if (m_screen)
            m_screen->InvalidateAll();
        break;
    case RedrawWalkerBand:
        DrawWalkerBand();
        if (m_screen)
            m_screen->ShowBand();
        break;
    case RedrawNone:
        break;
    }
}

void PlaySession::DrawAll(void const* document)
{
    OnDraw(m_world, m_client, document);
    if (document)
        DrawFocusMark();
}

void PlaySession::DrawWalkerBand()
{
    tarvik::DrawWalkerBand(m_world, m_client);
    // The mark goes on again where the band wiped it; above the band it is as it was.
    DrawFocusMark();
}

void PlaySession::DrawFocusMark()
{
    if (m_keyboard.ShowsMark())
        tarvik::DrawFocusMark(m_world, m_keyboard.Picked(), m_client);
}

bool PlaySession::UpdateStateText(bool byUser, Clock::time_point now)
{
    if (!byUser && m_stateTextTime && now - *m_stateTextTime < kStateTextPeriod)
        return false;
    // The picked item belongs to the state while the mark shows it, so that a pick is heard.
    std::string text = m_keyboard.ShowsMark() ? StateSentence(m_world, m_keyboard.Picked()) : StateSentence(m_world);
    if (text == m_stateText)
        return false;
    m_stateText = std::move(text);
    m_stateTextTime = now;
    return true;
}

}
