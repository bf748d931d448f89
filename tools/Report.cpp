#include "tools/Report.h"
#include "tools/CommandError.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <charconv>
#include <cstdio>

namespace tarvik {

std::string NumberText(double value)
{
    char buffer[32];
    auto const end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

void Report::Add(char const* name, double value)
{
    m_json.insert(QString::fromUtf8(name), value);
    m_text += std::string(name) + ": " + NumberText(value) + "\n";
}

void Report::Add(char const* name, std::int64_t value)
{
    m_json.insert(QString::fromUtf8(name), static_cast<qint64>(value));
    m_text += std::string(name) + ": " + std::to_string(value) + "\n";
}

void Report::Add(char const* name, std::string const& value)
{
    m_json.insert(QString::fromUtf8(name), QString::fromStdString(value));
    m_text += std::string(name) + ": " + value + "\n";
}

void Report::AddFlag(char const* name, bool value)
{
    m_json.insert(QString::fromUtf8(name), value);
    m_text += std::string(name) + ": " + (value ? "yes" : "no") + "\n";
}

void Report::AddInterval(char const* name, double low, double high)
{
    m_json.insert(QString::fromUtf8(name), QJsonArray { low, high });
    m_text += std::string(name) + ": " + NumberText(low) + " " + NumberText(high) + "\n";
}

void Report::Print(bool json, std::FILE* stream) const
{
    if (json) {
        QByteArray const text = QJsonDocument(m_json).toJson(QJsonDocument::Compact);
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stream);
        std::fputc('\n', stream);
    } else {
        std::fputs(m_text.c_str(), stream);
    }
    if (stream == stdout)
        FlushStandardOutput();
    else
        std::fflush(stream);
}

}
