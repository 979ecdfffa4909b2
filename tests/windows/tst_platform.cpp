// The Windows platform layer on its own: the contact store in the registry,
// the language of the user's locale, and the hand-off of the order document
// with the wait for its window.
//
// Every test of the store works on a key of its own under
// HKEY_CURRENT_USER\Software\Talvaro and removes it afterwards; none touches
// the key the program uses. The hand-off tests need a desktop and a prepared
// system (scripts/test-windows prepares a Wine prefix for each), so they run
// only when named:
//
//   tst_platform                      the store, the locale query and the wait
//   tst_platform manual_registry_real_key     the store in Software\Talvaro\Formular itself
//   tst_platform locale               with FORMULAR_EXPECT_LANGUAGE=<name>: that name
//   tst_platform manual_handoff_wordpad       WordPad starts and its window is seen
//   tst_platform manual_handoff_association   no WordPad: the .rtf association opens it
//   tst_platform manual_handoff_nothing       neither: nothing is started
//   tst_platform manual_handoff_nowindow      started, but no window ever comes
//   tst_platform manual_shell_url_maximised   an address opens maximised
//   tst_platform --standin-no-window <file>   (the program that shows no window)
//   tst_platform --standin-record-show <url>  (the program that opens the address)
#include "Check.h"

#include "platform/WinError.h"
#include "platform/WinLocale.h"
#include "platform/WinRegistry.h"
#include "platform/WinSettings.h"
#include "platform/WinShell.h"
#include "platform/WinWindows.h"

#include <windows.h>

#include <sddl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using WinSettings::Contact;
using Status = WinSettings::Result::Status;

namespace {

const std::wstring Parent = L"Software\\Talvaro";

std::wstring widen(const std::string &text)
{
    return std::wstring(text.begin(), text.end());
}

// A key under HKEY_CURRENT_USER\Software\Talvaro that only this test uses,
// gone with the object, also what a test put beside it in the machine's hive.
class ScratchKey
{
public:
    ScratchKey()
    {
        static int count = 0;
        m_name = L"FormularTest-" + std::to_wstring(GetCurrentProcessId()) + L"-"
                 + std::to_wstring(++count);
        WinRegistry::deleteTree(path());
    }
    ~ScratchKey()
    {
        WinRegistry::deleteTree(path());
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, path().c_str());
    }
    ScratchKey(const ScratchKey &) = delete;
    ScratchKey &operator=(const ScratchKey &) = delete;

    std::wstring path() const { return Parent + L"\\" + m_name; }

private:
    std::wstring m_name;
};

bool keyExists(HKEY root, const std::wstring &path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// A value as the registry holds it, read without the layer.
struct RawValue
{
    bool exists = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
};

RawValue raw(const std::wstring &key, const std::wstring &name)
{
    RawValue value;
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND,
                     &value.type, nullptr, &size)
        != ERROR_SUCCESS)
        return value;
    value.bytes.resize(size);
    value.exists = RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(),
                                RRF_RT_ANY | RRF_NOEXPAND, &value.type, value.bytes.data(), &size)
                   == ERROR_SUCCESS;
    value.bytes.resize(size);
    return value;
}

std::vector<BYTE> stringBytes(const std::wstring &text)
{
    const auto *first = reinterpret_cast<const BYTE *>(text.c_str());
    return std::vector<BYTE>(first, first + (text.size() + 1) * sizeof(wchar_t));
}

void writeRaw(const std::wstring &key, const std::wstring &name, DWORD type,
              const std::vector<BYTE> &bytes)
{
    WinRegistry::Key store = WinRegistry::Key::openOrCreate(key);
    CHECK(store.isOpen());
    CHECK_EQ(store.writeRaw(name, type, bytes.data(), DWORD(bytes.size())), 0L);
}

const Contact Shown{L"1", L"2", L"3", L"4", L"5"};

} // namespace

// Texts that a store of typed values would take for something else: a leading
// "@" (QSettings' mark of a typed value, doubled when it stores a text), a
// comma, line breaks, blanks at the ends, Czech letters, a character beyond
// the basic plane, nothing at all, and a megabyte. Each goes in exactly as
// typed and comes back the same.
TEST(registry_round_trip)
{
    const std::vector<std::pair<std::string, std::wstring>> rows = {
        {"diacritics", L"Žluťoučký kůň úpěl ďábelské ódy, s.r.o."},
        {"at sign", L"@x"},
        {"two at signs", L"@@x"},
        {"byte array mark", L"@ByteArray(x)"},
        {"invalid mark", L"@Invalid()"},
        {"empty", L""},
        {"comma, quotes, line break", L"Dlouhá 12, \"Praha\"\r\nx"},
        {"blanks at the ends", L"  Jiří Novák "},
        {"beyond the basic plane", L"\U0001F4DE +420 123"},
        {"a megabyte", std::wstring(1 << 20, L'ř')},
    };
    for (const auto &[name, text] : rows) {
        Check::row() = name;
        const ScratchKey key;
        Contact saved{text, L"address " + text, text + L" person", L"+420", text};
        CHECK(WinSettings::saveContact(saved, key.path()).done());

        // Stored as the text and its terminating zero, nothing added or escaped.
        const RawValue stored = raw(key.path(), L"CompanyName");
        CHECK_EQ(stored.type, DWORD(REG_SZ));
        CHECK(stored.bytes == stringBytes(text));

        Contact loaded = Shown;
        CHECK(WinSettings::loadContact(loaded, key.path()).done());
        CHECK(loaded == saved);
        CHECK_EQ(loaded.company.size(), text.size());
    }
}

// What another program, or a version long ago, left in the key.
TEST(registry_values_as_stored)
{
    const ScratchKey key;
    writeRaw(key.path(), L"ContaktPerson", REG_SZ, stringBytes(L"stale"));
    writeRaw(key.path(), L"WordProcessor", REG_SZ, stringBytes(L"C:\\Office\\writer.exe"));

    CHECK(WinSettings::saveContact({L"C", L"A", L"P", L"T", L""}, key.path()).done());

    WinRegistry::Key store = WinRegistry::Key::openOrCreate(key.path());
    std::vector<std::wstring> names = store.valueNames();
    std::sort(names.begin(), names.end());
    CHECK_EQ(names, (std::vector<std::wstring>{L"Adress", L"CompanyName", L"ContactPerson",
                                               L"Email", L"Telephone", L"WordProcessor"}));
    for (const auto &[name, text] :
         std::vector<std::pair<std::wstring, std::wstring>>{{L"CompanyName", L"C"},
                                                            {L"Adress", L"A"},
                                                            {L"ContactPerson", L"P"},
                                                            {L"Telephone", L"T"},
                                                            {L"Email", L""}}) {
        Check::row() = Check::printable(name);
        const RawValue stored = raw(key.path(), name);
        CHECK_EQ(stored.type, DWORD(REG_SZ));
        CHECK(stored.bytes == stringBytes(text));
    }
    Check::row().clear();
    CHECK_EQ(WinSettings::wordProcessor(key.path()), std::wstring(L"C:\\Office\\writer.exe"));
}

// A value that does not exist empties its field; neither the misspelt name
// of old nor the machine's hive stands in for it.
TEST(registry_missing_values)
{
    const ScratchKey key;
    writeRaw(key.path(), L"ContaktPerson", REG_SZ, stringBytes(L"stale"));
    writeRaw(key.path(), L"Telephone", REG_SZ, stringBytes(L"+420 1"));
    HKEY machine = nullptr;
    const bool machineWritable = RegCreateKeyExW(HKEY_LOCAL_MACHINE, key.path().c_str(), 0, nullptr,
                                                 0, KEY_WRITE, nullptr, &machine, nullptr)
                                 == ERROR_SUCCESS;
    if (machineWritable) {
        const std::vector<BYTE> bytes = stringBytes(L"the machine's");
        RegSetValueExW(machine, L"CompanyName", 0, REG_SZ, bytes.data(), DWORD(bytes.size()));
        RegCloseKey(machine);
    } else {
        std::printf("  (the machine's hive is not writable here; that part is left out)\n");
    }

    Contact contact = Shown;
    CHECK(WinSettings::loadContact(contact, key.path()).done());
    CHECK(contact == (Contact{L"", L"", L"", L"+420 1", L""}));
}

// A value of another type is reported by name, keeps its field as it was,
// and the other values are read all the same. An expandable string is text,
// taken as stored.
TEST(registry_value_types)
{
    const DWORD number = 42;
    const unsigned long long big = 42;
    const std::vector<BYTE> bytes = {0xff, 0xfe, 0x00};
    const std::wstring list(L"a\0b\0\0", 5);
    struct Row
    {
        std::string name;
        DWORD type;
        std::vector<BYTE> data;
        std::optional<std::wstring> text; // nothing: not text
    };
    const auto *numberBytes = reinterpret_cast<const BYTE *>(&number);
    const auto *bigBytes = reinterpret_cast<const BYTE *>(&big);
    const auto *listBytes = reinterpret_cast<const BYTE *>(list.data());
    const std::vector<Row> rows = {
        {"number", REG_DWORD, {numberBytes, numberBytes + sizeof number}, std::nullopt},
        {"big number", REG_QWORD, {bigBytes, bigBytes + sizeof big}, std::nullopt},
        {"bytes", REG_BINARY, bytes, std::nullopt},
        {"list",
         REG_MULTI_SZ,
         {listBytes, listBytes + list.size() * sizeof(wchar_t)},
         std::nullopt},
        {"no type", REG_NONE, bytes, std::nullopt},
        {"expandable", REG_EXPAND_SZ, stringBytes(L"%TEMP%\\x"), L"%TEMP%\\x"},
        // Strings stored carelessly: without the terminating zero, and an
        // odd number of bytes.
        {"no terminating zero", REG_SZ, {'a', 0, 'b', 0, 'c', 0}, L"abc"},
        {"odd size", REG_SZ, {'a', 0, 'b', 0, 'c', 0, 0}, L"abc"},
        {"nothing stored", REG_SZ, {}, L""},
    };
    for (const Row &row : rows) {
        Check::row() = row.name;
        const ScratchKey key;
        writeRaw(key.path(), L"CompanyName", REG_SZ, stringBytes(L"Firm"));
        writeRaw(key.path(), L"Telephone", row.type, row.data);
        writeRaw(key.path(), L"WordProcessor", row.type, row.data);

        Contact contact = Shown;
        const WinSettings::Result result = WinSettings::loadContact(contact, key.path());
        CHECK_EQ(contact.company, std::wstring(L"Firm"));
        CHECK_EQ(contact.address, std::wstring()); // missing
        if (row.text) {
            CHECK(result.done());
            CHECK_EQ(contact.telephone, *row.text);
            CHECK_EQ(WinSettings::wordProcessor(key.path()), *row.text);
        } else {
            CHECK_EQ(result.status, Status::NotText);
            CHECK_EQ(result.values, std::vector<std::wstring>{L"Telephone"});
            CHECK_EQ(contact.telephone, Shown.telephone);
            CHECK_EQ(WinSettings::wordProcessor(key.path()), std::wstring());
        }
    }
}

// Below a volatile key no lasting key can be made, so the store's key cannot
// be created: showing keeps what the edits hold, saving stores nothing and
// says so as the one case that lets the dialog close with OK.
TEST(registry_key_cannot_be_created)
{
    const ScratchKey parent;
    HKEY handle = nullptr;
    CHECK_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, parent.path().c_str(), 0, nullptr,
                             REG_OPTION_VOLATILE, KEY_WRITE, nullptr, &handle, nullptr),
             long(ERROR_SUCCESS));
    RegCloseKey(handle);
    const std::wstring store = parent.path() + L"\\Formular";

    Contact contact = Shown;
    WinSettings::Result result = WinSettings::loadContact(contact, store);
    CHECK_EQ(result.status, Status::Unavailable);
    CHECK(result.error != 0);
    CHECK(contact == Shown);

    result = WinSettings::saveContact({L"Firm", L"", L"", L"", L""}, store);
    CHECK_EQ(result.status, Status::Unavailable);
    CHECK(!keyExists(HKEY_CURRENT_USER, store));
    CHECK_EQ(WinSettings::wordProcessor(store), std::wstring());
    CHECK(!WinError::text(result.error).empty());
}

namespace {

// Gives a key of HKEY_CURRENT_USER an access list that lets everyone read
// it and nobody write a value or make a key below it; the test may still
// change the list back, and remove the key.
void makeReadOnly(const std::wstring &path, bool readOnly)
{
    HKEY handle = nullptr;
    CHECK_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, WRITE_DAC, &handle),
             long(ERROR_SUCCESS));
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    CHECK(ConvertStringSecurityDescriptorToSecurityDescriptorW(
        readOnly ? L"D:P(A;;KRWDSD;;;WD)" : L"D:P(A;;KA;;;WD)", SDDL_REVISION_1, &descriptor,
        nullptr));
    CHECK_EQ(RegSetKeySecurity(handle, DACL_SECURITY_INFORMATION, descriptor), long(ERROR_SUCCESS));
    LocalFree(descriptor);
    RegCloseKey(handle);
}

// The system's message for an error, which the user is shown; never the
// bare number that stands in when the system has none.
void checkMessage(long error)
{
    const std::wstring message = WinError::text(error);
    CHECK(!message.empty());
    CHECK(message != L"error " + std::to_wstring(error));
    std::printf("  the system's message: %s\n", Check::printable(message).c_str());
}

} // namespace

// A key the user may read but not write (the system refuses this user): the
// key cannot be opened for the store's use, so showing keeps what the edits
// hold, and saving stores nothing and tells the system's reason, access
// denied.
TEST(registry_key_read_only)
{
    const ScratchKey parent;
    const std::wstring store = parent.path() + L"\\Formular";
    writeRaw(store, L"CompanyName", REG_SZ, stringBytes(L"Stored"));
    makeReadOnly(store, true);

    // The key can be read, but not written: the system does enforce it.
    HKEY handle = nullptr;
    CHECK_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, store.c_str(), 0, KEY_READ, &handle),
             long(ERROR_SUCCESS));
    RegCloseKey(handle);
    CHECK_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, store.c_str(), 0, KEY_SET_VALUE, &handle),
             long(ERROR_ACCESS_DENIED));

    Contact contact = Shown;
    WinSettings::Result result = WinSettings::loadContact(contact, store);
    CHECK_EQ(result.status, Status::Unavailable);
    CHECK_EQ(result.error, long(ERROR_ACCESS_DENIED));
    CHECK(contact == Shown);

    result = WinSettings::saveContact({L"Firm", L"A", L"P", L"T", L"E"}, store);
    CHECK_EQ(result.status, Status::Unavailable);
    CHECK_EQ(result.error, long(ERROR_ACCESS_DENIED));
    checkMessage(result.error);
    CHECK(raw(store, L"CompanyName").bytes == stringBytes(L"Stored"));
    CHECK(!raw(store, L"Adress").exists);

    makeReadOnly(store, false);
}

namespace {

// The program's call of RegSetValueExW goes through its import table; a test
// may put a function of its own in the table's slot for the time being.
class ImportPatch
{
public:
    ImportPatch(const char *library, const char *function, void *replacement)
    {
        auto *base = reinterpret_cast<BYTE *>(GetModuleHandleW(nullptr));
        const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(
            base + reinterpret_cast<const IMAGE_DOS_HEADER *>(base)->e_lfanew);
        const IMAGE_DATA_DIRECTORY &imports =
            nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto *entry =
                 reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress);
             entry->Name && !m_slot; ++entry) {
            if (_stricmp(reinterpret_cast<const char *>(base + entry->Name), library) != 0)
                continue;
            auto *name = reinterpret_cast<IMAGE_THUNK_DATA *>(base + entry->OriginalFirstThunk);
            auto *slot = reinterpret_cast<IMAGE_THUNK_DATA *>(base + entry->FirstThunk);
            for (; name->u1.AddressOfData; ++name, ++slot) {
                if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal))
                    continue;
                const auto *byName =
                    reinterpret_cast<const IMAGE_IMPORT_BY_NAME *>(base + name->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char *>(byName->Name), function) == 0) {
                    m_slot = reinterpret_cast<void **>(&slot->u1.Function);
                    break;
                }
            }
        }
        CHECK(m_slot != nullptr);
        if (m_slot)
            m_original = exchange(replacement);
    }
    ~ImportPatch()
    {
        if (m_slot)
            exchange(m_original);
    }
    ImportPatch(const ImportPatch &) = delete;
    ImportPatch &operator=(const ImportPatch &) = delete;

    void *original() const { return m_original; }

private:
    void *exchange(void *function)
    {
        DWORD protection = 0;
        VirtualProtect(m_slot, sizeof *m_slot, PAGE_READWRITE, &protection);
        void *before = *m_slot;
        *m_slot = function;
        VirtualProtect(m_slot, sizeof *m_slot, protection, &protection);
        return before;
    }

    void **m_slot = nullptr;
    void *m_original = nullptr;
};

// For the value named, the write goes to the same key through a handle open
// for reading only, which the system refuses as it refuses any write it does
// not allow; the others are written as asked.
struct Refusal
{
    std::wstring value;
    HKEY readOnly = nullptr;
    void *original = nullptr;
    std::vector<std::wstring> asked; // the values the store asked to write, in turn
};
Refusal *refusal = nullptr;

LONG WINAPI refusingSetValue(HKEY key, const wchar_t *name, DWORD reserved, DWORD type,
                             const BYTE *data, DWORD size)
{
    refusal->asked.push_back(name ? name : L"");
    if (name && refusal->value == name)
        key = refusal->readOnly;
    using SetValue = LONG(WINAPI *)(HKEY, const wchar_t *, DWORD, DWORD, const BYTE *, DWORD);
    return reinterpret_cast<SetValue>(refusal->original)(key, name, reserved, type, data, size);
}

} // namespace

// A value that the system refuses stops the save there: the values before it
// hold the new texts, it and those after it the old ones, and the result
// names it with the system's reason.
TEST(registry_value_refused)
{
    const std::vector<std::wstring> order = {L"CompanyName", L"Adress", L"ContactPerson",
                                             L"Telephone", L"Email"};
    const Contact old{L"old 1", L"old 2", L"old 3", L"old 4", L"old 5"};
    const Contact typed{L"new 1", L"new 2", L"new 3", L"new 4", L"new 5"};
    for (std::size_t refused = 0; refused < order.size(); ++refused) {
        Check::row() = Check::printable(order[refused]);
        const ScratchKey key;
        CHECK(WinSettings::saveContact(old, key.path()).done());
        writeRaw(key.path(), L"ContaktPerson", REG_SZ, stringBytes(L"stale"));

        Refusal refuse;
        refuse.value = order[refused];
        CHECK_EQ(
            RegOpenKeyExW(HKEY_CURRENT_USER, key.path().c_str(), 0, KEY_READ, &refuse.readOnly),
            long(ERROR_SUCCESS));
        refusal = &refuse;
        WinSettings::Result result;
        {
            const ImportPatch patch("advapi32.dll", "RegSetValueExW",
                                    reinterpret_cast<void *>(&refusingSetValue));
            refuse.original = patch.original();
            result = WinSettings::saveContact(typed, key.path());
        }
        refusal = nullptr;
        RegCloseKey(refuse.readOnly);

        CHECK_EQ(result.status, Status::NotWritten);
        CHECK_EQ(result.values, std::vector<std::wstring>{order[refused]});
        CHECK_EQ(result.error, long(ERROR_ACCESS_DENIED));
        if (refused == 0)
            checkMessage(result.error);
        // Nothing after the refused value was even tried.
        CHECK_EQ(refuse.asked,
                 std::vector<std::wstring>(order.begin(), order.begin() + long(refused) + 1));
        Contact stored;
        CHECK(WinSettings::loadContact(stored, key.path()).done());
        const std::vector<std::wstring Contact::*> fields = {&Contact::company, &Contact::address,
                                                             &Contact::person, &Contact::telephone,
                                                             &Contact::email};
        for (std::size_t i = 0; i < fields.size(); ++i)
            CHECK_EQ(stored.*fields[i], (i < refused ? typed : old).*fields[i]);
        CHECK(raw(key.path(), L"ContaktPerson").exists); // removed only after all five
    }
}

// The store's own key, as the program uses it: scripts/test-windows runs this
// in a scratch Wine prefix, with an old "ContaktPerson" left in the key
// beforehand, and reads the key afterwards with Wine's reg.
TEST(manual_registry_real_key)
{
    const Contact saved{L"Firma s.r.o.", L"Dlouhá 1, Praha", L"Jan Novák", L"+420 123",
                        L"jan@firma.cz"};
    CHECK(WinSettings::saveContact(saved).done());

    const std::wstring path = L"Software\\Talvaro\\Formular";
    HKEY key = nullptr;
    CHECK_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key),
             long(ERROR_SUCCESS));
    std::vector<std::wstring> names;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD length = 256;
        if (RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr)
            != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    RegCloseKey(key);
    std::sort(names.begin(), names.end());
    CHECK_EQ(names, (std::vector<std::wstring>{L"Adress", L"CompanyName", L"ContactPerson",
                                               L"Email", L"Telephone"}));
    CHECK(raw(path, L"ContactPerson").bytes == stringBytes(L"Jan Novák"));

    Contact loaded;
    CHECK(WinSettings::loadContact(loaded).done());
    CHECK(loaded == saved);
}

// The start language goes by this name; scripts/test-windows runs it under a
// Czech and an English locale and says which name to expect.
TEST(locale)
{
    const std::optional<std::wstring> name = WinLocale::userLanguageEnglishName();
    CHECK(name.has_value());
    if (const char *expected = std::getenv("FORMULAR_EXPECT_LANGUAGE"))
        CHECK_EQ(name.value_or(L"(none)"), widen(expected));
    if (name)
        std::printf("  the user's language: %s\n", Check::printable(*name).c_str());
}

// The wait goes by the time elapsed, also when the tick counter wraps around
// in the middle of it, and ends as soon as the window is there or the
// program quits.
TEST(wait_elapsed_time)
{
    struct Row
    {
        std::string name;
        unsigned long start;
    };
    for (const Row &row :
         std::vector<Row>{{"from zero", 0}, {"across the wrap-around", 0xffffff00}}) {
        Check::row() = row.name;
        unsigned long now = row.start;
        int looks = 0;
        WinWindows::Wait wait;
        wait.ticks = [&now] { return now; };
        wait.idle = [&now](unsigned long ms) {
            now += ms;
            return true;
        };
        CHECK_EQ(WinWindows::waitFor([&looks] { return ++looks, false; }, wait),
                 WinWindows::WaitResult::NotFound);
        CHECK_EQ(now - row.start, 7500UL); // waited the whole limit, and not longer
        CHECK_EQ(looks, 1 + 7500 / 50);    // at once, then after every interval

        looks = 0;
        CHECK_EQ(WinWindows::waitFor([&looks] { return ++looks == 3; }, wait),
                 WinWindows::WaitResult::Found);
        CHECK_EQ(looks, 3);

        int idles = 0;
        wait.idle = [&idles](unsigned long) { return ++idles < 2; };
        CHECK_EQ(WinWindows::waitFor([] { return false; }, wait), WinWindows::WaitResult::Stopped);
        CHECK_EQ(idles, 2);
    }
}

// The program's own window is not the word processor's, however it is titled.
TEST(window_own_is_not_the_document)
{
    const HWND window = CreateWindowExW(0, L"STATIC", L"formular.rtf - own window", WS_OVERLAPPED,
                                        0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    CHECK(window != nullptr);
    CHECK(!WinWindows::documentWindowExists(GetCurrentProcessId()));
    CHECK(WinWindows::documentWindowExists(0)); // seen as anyone else's
    DestroyWindow(window);
    CHECK(!WinWindows::documentWindowExists(0));
}

// The real wait sleeps between its looks and still runs the messages.
namespace {
int timerCalls = 0;
void CALLBACK countTimer(HWND, UINT, UINT_PTR, DWORD)
{
    ++timerCalls;
}
} // namespace

TEST(wait_runs_messages)
{
    // A timer's procedure runs only when its message is dispatched.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, countTimer);
    CHECK(timer != 0);
    timerCalls = 0;
    WinWindows::Wait wait;
    wait.limitMs = 400;
    const DWORD start = GetTickCount();
    CHECK_EQ(WinWindows::waitForDocumentWindow(wait), WinWindows::WaitResult::NotFound);
    CHECK(GetTickCount() - start >= 400);
    CHECK(timerCalls > 0);
    KillTimer(nullptr, timer);

    PostQuitMessage(3);
    wait.limitMs = 10000;
    CHECK_EQ(WinWindows::waitForDocumentWindow(wait), WinWindows::WaitResult::Stopped);
    MSG message;
    CHECK(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)); // there for the program
    CHECK_EQ(int(message.wParam), 3);
}

namespace {

// The order document in a folder of its own, as the program leaves it in its
// current folder.
std::wstring writeDocument()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder =
        std::wstring(temp) + L"formular-handoff-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    SetCurrentDirectoryW(folder.c_str());
    std::ofstream((folder + L"\\formular.rtf").c_str(), std::ios::binary)
        << "{\\rtf1\\ansi\\ansicpg1250 Objednac\\'ed formul\\'e1\\'f8\\par}\r\n";
    return folder + L"\\formular.rtf";
}

// Ends whatever shows a window titled "formular...", so that the next test
// starts from none.
void closeDocumentWindows()
{
    for (int attempt = 0; attempt < 50 && WinWindows::documentWindowExists(0); ++attempt) {
        EnumWindows(
            [](HWND window, LPARAM) -> BOOL {
                wchar_t title[16];
                if (GetWindowTextW(window, title, 16) >= 8 && wcsncmp(title, L"formular", 8) == 0) {
                    DWORD process = 0;
                    GetWindowThreadProcessId(window, &process);
                    if (HANDLE handle = OpenProcess(PROCESS_TERMINATE, FALSE, process)) {
                        TerminateProcess(handle, 0);
                        CloseHandle(handle);
                    }
                }
                return TRUE;
            },
            0);
        Sleep(100);
    }
}

// For the log: which window was taken for the document's.
void printDocumentWindows()
{
    EnumWindows(
        [](HWND window, LPARAM) -> BOOL {
            wchar_t title[256];
            if (GetWindowTextW(window, title, 256) >= 8 && wcsncmp(title, L"formular", 8) == 0)
                std::printf("  window \"%s\"\n", Check::printable(std::wstring(title)).c_str());
            return TRUE;
        },
        0);
}

void handOff(WinShell::Opened::By expectedBy, WinWindows::WaitResult expectedWait)
{
    closeDocumentWindows();
    const std::wstring document = writeDocument();
    const DWORD start = GetTickCount();
    const WinShell::Opened opened = WinShell::openDocument(nullptr, document);
    CHECK_EQ(opened.by, expectedBy);
    if (opened.by != WinShell::Opened::By::Nothing) {
        CHECK_EQ(WinWindows::waitForDocumentWindow(), expectedWait);
        const DWORD waited = GetTickCount() - start;
        std::printf("  waited %lu ms\n", waited);
        printDocumentWindows();
        if (expectedWait == WinWindows::WaitResult::NotFound)
            CHECK(waited >= 7500);
    } else {
        CHECK(opened.wordPadError != 0);
        CHECK(opened.associationError != 0);
    }
    closeDocumentWindows();
}

} // namespace

TEST(manual_handoff_wordpad)
{
    handOff(WinShell::Opened::By::WordPad, WinWindows::WaitResult::Found);
}

TEST(manual_handoff_association)
{
    handOff(WinShell::Opened::By::Association, WinWindows::WaitResult::Found);
}

TEST(manual_handoff_nothing)
{
    handOff(WinShell::Opened::By::Nothing, WinWindows::WaitResult::NotFound);
}

TEST(manual_handoff_nowindow)
{
    handOff(WinShell::Opened::By::Association, WinWindows::WaitResult::NotFound);
}

// A named program that is not there starts nothing, and nothing else either.
TEST(manual_handoff_named_program_missing)
{
    closeDocumentWindows();
    const std::wstring document = writeDocument();
    const WinShell::Opened opened =
        WinShell::openWith(nullptr, L"C:\\nonexistent\\writer.exe", document);
    CHECK_EQ(opened.by, WinShell::Opened::By::Nothing);
    CHECK(opened.wordPadError != 0);
    Sleep(1000);
    CHECK(!WinWindows::documentWindowExists(0));
}

namespace {

// Where the program that the address was handed to records how it was asked
// to show its window.
std::wstring showRecord()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"formular-url-show.txt";
}

} // namespace

// The vendor's page opens maximised: the program that opens the address
// (scripts/test-windows registers this test program for the scheme
// "formulartest:") is started with SW_SHOWMAXIMIZED.
TEST(manual_shell_url_maximised)
{
    DeleteFileW(showRecord().c_str());
    CHECK_EQ(WinShell::openUrl(nullptr, L"formulartest:vendor-page"), 0L);
    std::string recorded;
    for (int attempt = 0; attempt < 100 && recorded.empty(); ++attempt) {
        Sleep(100);
        std::ifstream file(showRecord().c_str());
        std::getline(file, recorded);
    }
    std::printf("  started with: %s\n", recorded.c_str());
    CHECK_EQ(recorded, "show " + std::to_string(SW_SHOWMAXIMIZED) + " formulartest:vendor-page");
    DeleteFileW(showRecord().c_str());
}

int main(int argc, char **argv)
{
    // Started as the program associated with the document, showing no window.
    if (argc >= 2 && std::string(argv[1]) == "--standin-no-window") {
        Sleep(15000);
        return 0;
    }
    // Started by the shell on an address: records the show command it was given.
    if (argc >= 3 && std::string(argv[1]) == "--standin-record-show") {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        GetStartupInfoW(&startup);
        const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;
        std::ofstream(showRecord().c_str()) << "show " << show << " " << argv[2] << "\n";
        return 0;
    }
    return Check::run(argc, argv);
}
