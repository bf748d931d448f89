/*
 * Keeps a target's commands in one map by id, where an entry without an enabler counts as enabled.
 */
#include "app/framework/CommandTarget.h"

namespace tarvik {

std::optional<bool> CommandTarget::IsEnabled(int id) const
{
    auto const entry = m_map.find(id);
    if (entry == m_map.end())
        return std::nullopt;
    return !entry->second.enabled || entry->second.enabled();
}

bool CommandTarget::OnCmdMsg(int id)
{
    auto const entry = m_map.find(id);
    if (entry == m_map.end())
        return false;
    if (!entry->second.enabled || entry->second.enabled())
        entry->second.handler();
    // A disabled command counts as handled too, so the route stops here and later targets don't
    // run it.
    return true;
}

void CommandTarget::MapCommand(int id, Handler handler, Enabler enabled)
{
    // Mapping an id again replaces its earlier handler and enabler.
    m_map[id] = Entry { std::move(handler), std::move(enabled) };
}

}
