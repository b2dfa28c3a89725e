#pragma once

#include <string>

// OpenCC, loaded the first time a conversion is made: a window that never converts
// never maps it (nor its dictionaries' libraries). Throws std::exception when the
// library or a configuration cannot be loaded, or a conversion fails.
class OpenccConversion
{
public:
    // |configuration| names one of OpenCC's own files, "s2twp.json".
    explicit OpenccConversion(const std::string &configuration);
    ~OpenccConversion();
    OpenccConversion(const OpenccConversion &) = delete;
    OpenccConversion &operator=(const OpenccConversion &) = delete;

    std::string convert(const std::string &utf8) const;

private:
    void *m_handle;
};
