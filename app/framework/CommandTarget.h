#pragma once

#include <functional>
#include <map>
#include <optional>

namespace tarvik {

// A message map keyed by command id. Commands a target does not map fall through to the next
// target on the frame's route (view, document, frame, application).
class CommandTarget {
public:
    using Handler = std::function<void()>;
    using Enabler = std::function<bool()>;

    virtual ~CommandTarget() = default;

    bool Maps(int id) const { return m_map.contains(id); }
    // Whether this target enables a command it maps; nothing when it does not map it.
    std::optional<bool> IsEnabled(int id) const;
    // Runs the mapped handler if the command is enabled; false when the target does not map it.
    bool OnCmdMsg(int id);

protected:
    void MapCommand(int id, Handler handler, Enabler enabled = {});

private:
    struct Entry {
        Handler handler;
        Enabler enabled;
    };
    std::map<int, Entry> m_map;
};

}
