#pragma once

// A small test harness for the programs that test the Windows platform layer
// without Qt: named test functions, checks that report the expression, the
// values and the line, and a closing line "N passed, N failed".
//
//   TEST(name) { CHECK(condition); CHECK_EQ(actual, expected); }
//   int main(int argc, char **argv) { return Check::run(argc, argv); }
//
// Arguments choose tests by the beginning of their names ("registry" runs
// every test whose name begins with it); none runs those not marked manual.

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace Check {

struct Test
{
    const char *name;
    void (*body)();
};

inline std::vector<Test> &tests()
{
    static std::vector<Test> all;
    return all;
}

struct Register
{
    Register(const char *name, void (*body)()) { tests().push_back({name, body}); }
};

inline int &failures()
{
    static int count = 0;
    return count;
}

// Windows texts are printed as UTF-8, so that a failure shows what differed.
inline std::string printable(const std::wstring &text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned long c = text[i];
        if (c >= 0xd800 && c < 0xdc00 && i + 1 < text.size()) // a surrogate pair
            c = 0x10000 + ((c - 0xd800) << 10) + (text[++i] - 0xdc00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xc0 | (c >> 6));
            out += char(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            out += char(0xe0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3f));
            out += char(0x80 | (c & 0x3f));
        } else {
            out += char(0xf0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3f));
            out += char(0x80 | ((c >> 6) & 0x3f));
            out += char(0x80 | (c & 0x3f));
        }
    }
    if (out.size() > 120) // a megabyte of text helps no one
        out = out.substr(0, 100) + "... (" + std::to_string(text.size()) + " characters)";
    return out;
}

template<typename T>
std::string printable(const T &value)
{
    std::ostringstream out;
    if constexpr (std::is_enum_v<T>)
        out << "enumerator " << static_cast<long long>(value);
    else
        out << value;
    return out.str();
}

inline std::string printable(const std::vector<std::wstring> &list)
{
    std::string out = "{";
    for (std::size_t i = 0; i < list.size(); ++i)
        out += (i ? ", \"" : "\"") + printable(list[i]) + "\"";
    return out + "}";
}

inline void fail(const char *file, int line, const std::string &what)
{
    ++failures();
    std::printf("  FAIL %s:%d: %s\n", file, line, what.c_str());
    std::fflush(stdout);
}

// The context of the checks that follow, printed with a failure (a row of a table).
inline std::string &row()
{
    static std::string current;
    return current;
}

inline int run(int argc, char **argv)
{
    int passed = 0;
    int failed = 0;
    for (const Test &test : tests()) {
        const bool manual = std::strncmp(test.name, "manual_", 7) == 0;
        bool chosen = argc <= 1 && !manual;
        for (int i = 1; i < argc; ++i)
            chosen = chosen || std::strncmp(test.name, argv[i], std::strlen(argv[i])) == 0;
        if (!chosen)
            continue;
        const int before = failures();
        row().clear();
        std::printf("%s\n", test.name);
        std::fflush(stdout);
        test.body();
        (failures() == before ? passed : failed) += 1;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}

} // namespace Check

#define TEST(name)                                                                                 \
    static void name();                                                                            \
    static const Check::Register name##_registered(#name, name);                                   \
    static void name()

#define CHECK(condition)                                                                           \
    do {                                                                                           \
        if (!(condition))                                                                          \
            Check::fail(__FILE__, __LINE__,                                                        \
                        Check::row() + (Check::row().empty() ? "" : ": ") + #condition);           \
    } while (false)

#define CHECK_EQ(actual, expected)                                                                 \
    do {                                                                                           \
        const auto &check_actual = (actual);                                                       \
        const auto &check_expected = (expected);                                                   \
        if (!(check_actual == check_expected))                                                     \
            Check::fail(__FILE__, __LINE__,                                                        \
                        Check::row() + (Check::row().empty() ? "" : ": ") + #actual + " is \""     \
                            + Check::printable(check_actual) + "\", expected \""                   \
                            + Check::printable(check_expected) + "\"");                            \
    } while (false)
