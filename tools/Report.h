#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <string>

namespace tarvik {

// The shortest text that reads back as the same double.
std::string NumberText(double value);

// The named figures of a command, printed as "name: value" lines or as one JSON object.
class Report {
public:
    void Add(char const* name, double value);
    void Add(char const* name, std::int64_t value);
    void Add(char const* name, int value) { Add(name, static_cast<std::int64_t>(value)); }
    void Add(char const* name, std::string const& value);
    void AddFlag(char const* name, bool value);
    void AddInterval(char const* name, double low, double high);

    // On standard output, or on `stream` (standard error when standard output carries a file).
    void Print(bool json, std::FILE* stream = stdout) const;

private:
    // Its members in the order of their names.
    nlohmann::json m_json = nlohmann::json::object();
    std::string m_text {};
};

}
