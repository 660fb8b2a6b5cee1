// SPDX-License-Identifier: GPL-3.0-or-later
// A program's version information and manifest, read back the way Windows reads them, for
// scripts/test-windows-installer:
//   exe_resources FILE
// prints each version string (ProductName, ProductVersion, FileDescription, FileVersion,
// CompanyName, LegalCopyright) as "NAME: VALUE", then the manifest after a line "Manifest:", in
// UTF-8. Exit status 0 when FILE has both, 1 when it lacks one, 2 for a wrong command line.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

bool printVersionStrings(const wchar_t* file)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
    if (size == 0)
        return false;
    std::vector<char> data(size);
    if (!GetFileVersionInfoW(file, 0, size, data.data()))
        return false;
    struct Translation {
        WORD language;
        WORD codePage;
    }* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translation), &length) ||
        length < sizeof(Translation))
        return false;
    for (const wchar_t* name : {L"ProductName", L"ProductVersion", L"FileDescription",
                                L"FileVersion", L"CompanyName", L"LegalCopyright"}) {
        wchar_t path[128];
        swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language,
                 translation->codePage, name);
        wchar_t* value = nullptr;
        if (VerQueryValueW(data.data(), path, reinterpret_cast<void**>(&value), &length) &&
            length > 0)
            std::printf("%s: %s\n", utf8(name).c_str(), utf8(value).c_str());
    }
    return true;
}

bool printManifest(const wchar_t* file)
{
    const HMODULE module =
        LoadLibraryExW(file, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return false;
    bool found = false;
    // Type 24 is RT_MANIFEST, which windows.h defines as a narrow string in a narrow build.
    if (const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const HGLOBAL loaded = LoadResource(module, resource);
        const auto* bytes = static_cast<const char*>(LockResource(loaded));
        if (bytes) {
            std::printf("Manifest:\n%.*s\n", int(SizeofResource(module, resource)), bytes);
            found = true;
        }
    }
    FreeLibrary(module);
    return found;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: exe_resources FILE\n");
        return 2;
    }
    bool whole = true;
    if (!printVersionStrings(argv[1])) {
        std::printf("no version information\n");
        whole = false;
    }
    if (!printManifest(argv[1])) {
        std::printf("no manifest\n");
        whole = false;
    }
    return whole ? 0 : 1;
}
