/*
 * Wraps OpenCC's C functions, which are looked up in the shared library at run time, in a class
 * that owns one open handle. The first use loads the library and keeps the outcome, good or bad,
 * for the rest of the process. The constructor opens a configuration, convert() runs texts through
 * it and the destructor closes it; failures of the first two are thrown as std::runtime_error.
 */
#include "openccconversion.h"

#include <QLibrary>

#include <memory>
#include <stdexcept>

namespace {

// OpenCC's C entry points (opencc/opencc.h), found by name once.
struct OpenccLibrary
{
    using Open = void *(*)(const char *);
    using Close = int (*)(void *);
    using Convert = char *(*)(void *, const char *, size_t);
    using Free = void (*)(char *);
    using Error = const char *(*)();

    Open open = nullptr;
    Close close = nullptr;
    Convert convert = nullptr;
    Free free = nullptr;
    Error error = nullptr;

    // One missing function makes the whole library count as not loaded.
    bool loaded() const { return open && close && convert && free && error; }
};

const OpenccLibrary &openccLibrary()
{
    // Initialised once, even with several threads calling. The QLibrary object goes away here, but
    // its destructor does not unload the library, so the pointers stay valid.
    static const OpenccLibrary library = [] {
        QLibrary file(QStringLiteral("opencc"), QStringLiteral(OPENCC_SONAME_VERSION));
        OpenccLibrary found;
        if (!file.load())
            return found;
        found.open = reinterpret_cast<OpenccLibrary::Open>(file.resolve("opencc_open"));
        found.close = reinterpret_cast<OpenccLibrary::Close>(file.resolve("opencc_close"));
        found.convert =
            reinterpret_cast<OpenccLibrary::Convert>(file.resolve("opencc_convert_utf8"));
        found.free =
            reinterpret_cast<OpenccLibrary::Free>(file.resolve("opencc_convert_utf8_free"));
        found.error = reinterpret_cast<OpenccLibrary::Error>(file.resolve("opencc_error"));
        return found;
    }();
    return library;
}

const OpenccLibrary &loadedOpencc()
{
    const OpenccLibrary &library = openccLibrary();
    if (!library.loaded())
        throw std::runtime_error("OpenCC (libopencc." OPENCC_SONAME_VERSION ") cannot be loaded");
    return library;
}

// opencc_open reports failure with this value, not with null.
void *const failedOpen = reinterpret_cast<void *>(-1);

} // namespace

OpenccConversion::OpenccConversion(const std::string &configuration)
    : m_handle(loadedOpencc().open(configuration.c_str()))
{
    // Throwing here means the destructor does not run, so the failed handle is never closed.
    if (m_handle == failedOpen)
        throw std::runtime_error(loadedOpencc().error());
}

OpenccConversion::~OpenccConversion()
{
    // Cannot throw: an object exists only if the library was loaded.
    loadedOpencc().close(m_handle);
}

std::string OpenccConversion::convert(const std::string &utf8) const
{
    const OpenccLibrary &library = loadedOpencc();
    // OpenCC allocates the result, so its own function must free it, also when the copy below
    // throws.
    const std::unique_ptr<char, OpenccLibrary::Free> out(
        library.convert(m_handle, utf8.data(), utf8.size()), library.free);
    if (!out)
        throw std::runtime_error(library.error());
    return std::string(out.get());
}
