// The built saver's resources, read from the file as the system's display settings and Explorer
// read them: as a data file, never run.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/wine_path.h"

#ifndef TIDEWISP_SAVER_PATH
#error "TIDEWISP_SAVER_PATH names the built Tidewisp.scr: use tidewisp_test_uses_saver() in CMake"
#endif

namespace {

// Converted once, on the first call; the reference stays valid for later calls because the string
// is static.
const std::string& SaverPath() {
  static const std::string path = WindowsPathOf(TIDEWISP_SAVER_PATH);
  return path;
}

// The saver mapped as an image resource: its resources can be found and loaded, its code never runs.
class SaverResources : public ::testing::Test {
 protected:
  // A module mapped with these flags serves the resource functions only; it is no handle for
  // GetProcAddress.
  SaverResources()
      : module_(LoadLibraryExA(SaverPath().c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~SaverResources() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  // Checked here because a fatal failure in SetUp skips the test body, and ASSERT cannot be used
  // in a constructor. The destructor still runs, hence its null check.
  void SetUp() override { ASSERT_NE(module_, nullptr) << SaverPath() << ": " << GetLastError(); }

  // The bytes of resource `id` of `type`, empty when there is none.
  std::string_view Resource(LPCSTR type, WORD id) const {
    const HRSRC found = FindResourceA(module_, MAKEINTRESOURCEA(id), type);
    if (found == nullptr) return {};
    const HGLOBAL loaded = LoadResource(module_, found);
    const void* bytes = loaded == nullptr ? nullptr : LockResource(loaded);
    if (bytes == nullptr) return {};
    // The view points into the mapped module without copying, so it must not outlive the fixture.
    // Its length comes from SizeofResource, since resource data need not end in a NUL.
    return std::string_view(static_cast<const char*>(bytes), SizeofResource(module_, found));
  }

  HMODULE module_;
};

TEST_F(SaverResources, StringOneIsTheNameTheDisplaySettingsList) {
  char name[64] = {};
  // LoadStringA returns the length without the terminator, and 0 when there is no such string, so
  // a missing string fails the comparison as an empty name.
  const int length = LoadStringA(module_, 1, name, sizeof name);
  EXPECT_EQ(std::string(name, static_cast<std::size_t>(length)), "Tidewisp");
}

// Looks for literal pieces of text, not parsed XML. Attribute order, quotes and spacing count: a
// manifest that means the same but is laid out differently fails here.
TEST_F(SaverResources, ManifestAsksForCommonControls6AndPerMonitorDpiAwareness) {
  const std::string_view manifest = Resource(RT_MANIFEST, 1);  // CREATEPROCESS_MANIFEST_RESOURCE_ID
  ASSERT_FALSE(manifest.empty()) << "no manifest with id 1";
  static const struct {
    const char* what;
    const char* text;
  } entries[] = {
      {"common controls", "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""},
      {"their publisher", "publicKeyToken=\"6595b64144ccf1df\""},
      {"DPI awareness, Windows 10 1703 and later", ">PerMonitorV2, PerMonitor</dpiAwareness>"},
      {"DPI awareness, earlier systems", ">true/pm</dpiAware>"},
      {"runs as the user who started it", "level=\"asInvoker\""},
      {"Windows Vista", "{e2011457-1546-43c5-a5fe-008deee3d3f0}"},
      {"Windows 7", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"},
      {"Windows 8", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"},
      {"Windows 8.1", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}"},
      {"Windows 10 and 11", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"},
  };
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.what);
    EXPECT_NE(manifest.find(entry.text), std::string_view::npos) << entry.text;
  }
}

#pragma pack(push, 2)
// An icon group as resources store it: a directory whose entries name RT_ICON resources.
struct IconGroupEntry {
  BYTE width;  // 0 stands for 256
  BYTE height;
  BYTE colours;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytes;
  // The number of the RT_ICON resource with the image. It sits at offset 12 and ends the entry at
  // 14 bytes; without the packing of 2 the structure would grow to 16 and later entries would be
  // read from the wrong place.
  WORD id;
};
struct IconGroupHeader {
  WORD reserved;
  WORD type;  // 1: icons
  WORD count;
};
#pragma pack(pop)

// Returning FALSE ends the enumeration after one name. `first` is the address of the caller's
// LPCSTR, passed as a LONG_PTR. A numbered name is held in the pointer value itself, so it is
// still good after the callback returns.
BOOL CALLBACK TakeFirstName(HMODULE, LPCSTR, LPSTR name, LONG_PTR first) {
  *reinterpret_cast<LPCSTR*>(first) = name;
  return FALSE;
}

TEST_F(SaverResources, FirstIconGroupIsOneWithEveryImageExplorerAsksFor) {
  LPCSTR first = nullptr;
  // The result is not checked, because the callback stops the enumeration early and that makes the
  // call return FALSE even when a group was found.
  EnumResourceNamesA(module_, RT_GROUP_ICON, &TakeFirstName, reinterpret_cast<LONG_PTR>(&first));
  ASSERT_TRUE(first != nullptr && IS_INTRESOURCE(first)) << "the first icon group has no number";
  // Named resources come before numbered ones in a resource directory, so adding an icon group
  // with a text name would put it first and fail the assertion above.
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(first), 1u);

  const std::string_view group = Resource(RT_GROUP_ICON, 1);
  ASSERT_GE(group.size(), sizeof(IconGroupHeader));
  const auto* header = reinterpret_cast<const IconGroupHeader*>(group.data());
  EXPECT_EQ(header->type, 1);
  // The header is 6 bytes and each entry 14, so a group of four images has 62 bytes. The match
  // also keeps the loop over `entries` inside the resource.
  ASSERT_EQ(group.size(), sizeof(IconGroupHeader) + header->count * sizeof(IconGroupEntry));
  const auto* entries = reinterpret_cast<const IconGroupEntry*>(group.data() + sizeof(IconGroupHeader));
  std::vector<int> sizes;
  for (WORD i = 0; i < header->count; ++i) sizes.push_back(entries[i].width == 0 ? 256 : entries[i].width);

  // The icon functions take a non-const pointer although they only read the data, hence the casts
  // here and below.
  auto* directory = reinterpret_cast<PBYTE>(const_cast<char*>(group.data()));
  for (const int size : {16, 32, 48, 256}) {
    SCOPED_TRACE(std::to_string(size) + " pixels");
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), size), sizes.end()) << "no image of this size";
    // The image the system picks for this size must be that size and must load as an icon.
    const int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
    // 0 means that nothing suitable was found. Otherwise the lookup settles for the nearest image,
    // so the number alone does not prove the size; the search in `sizes` does that.
    ASSERT_NE(id, 0);
    const std::string_view image = Resource(RT_ICON, static_cast<WORD>(id));
    ASSERT_FALSE(image.empty()) << "icon image " << id << " is missing";
    const HICON icon = CreateIconFromResourceEx(reinterpret_cast<PBYTE>(const_cast<char*>(image.data())),
                                                static_cast<DWORD>(image.size()), TRUE, 0x00030000, size, size,
                                                LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr) << "image " << id << " does not load: " << GetLastError();
    ICONINFO info{};
    // GetIconInfo hands out new bitmaps that belong to the caller, so they are deleted separately
    // from the icon.
    ASSERT_NE(GetIconInfo(icon, &info), FALSE);
    // Zeroed, so that an icon without a colour bitmap shows up as width 0 and fails the size
    // checks.
    BITMAP colour{};
    GetObjectA(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, size);
    EXPECT_EQ(colour.bmHeight, size);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

// The version resource, read the way Explorer's properties page reads it.
class SaverVersion : public ::testing::Test {
 protected:
  void SetUp() override {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(SaverPath().c_str(), &ignored);
    ASSERT_NE(size, 0u) << "no version resource: " << GetLastError();
    // The buffer needs its full size before the next call fills it. It must not be resized
    // afterwards, as the pointers from Query lead into it.
    block_.resize(size);
    ASSERT_NE(GetFileVersionInfoA(SaverPath().c_str(), 0, size, block_.data()), FALSE) << GetLastError();
  }

  // The value at `path` in the block, or null with size 0.
  const void* Query(const std::string& path, UINT& size) {
    // Receives a pointer into block_, which is not freed by the caller. The size that comes with
    // it counts characters for texts, but bytes for the fixed part and the translation table.
    void* value = nullptr;
    size = 0;
    if (VerQueryValueA(block_.data(), path.c_str(), &value, &size) == FALSE) return nullptr;
    return value;
  }

  std::vector<BYTE> block_;
};

TEST_F(SaverVersion, FixedPartIsVersion1000OfAnApplication) {
  UINT size = 0;
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Query("\\", size));
  ASSERT_NE(fixed, nullptr);
  ASSERT_GE(size, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // MAKELONG takes the low word first, so this is 0x00010000: major 1, minor 0. With the LS half
  // at 0 the version is 1.0.0.0.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  // A flag counts only where the mask has its bit set, so the two are combined before the
  // comparison.
  EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u) << "marked as debug, pre-release or patched";
}

TEST_F(SaverVersion, TextsAreInTheLanguageTheTranslationTableNames) {
  UINT size = 0;
  const auto* translation = static_cast<const WORD*>(Query("\\VarFileInfo\\Translation", size));
  ASSERT_NE(translation, nullptr);
  // An entry of the table is a pair of words, language and code page. Only the first pair is used.
  ASSERT_GE(size, 2 * sizeof(WORD));
  char language[16] = {};
  // Four hex digits for each word, leading zeros included, as the name of the string table
  // requires: 0x0409 and 0x04E4 would give "040904e4", which with its NUL takes 9 of the 16 bytes.
  wsprintfA(language, "%04x%04x", translation[0], translation[1]);
  static const struct {
    const char* name;
    const char* expected;  // null: any text that is not empty
  } texts[] = {
      {"ProductName", "Tidewisp"},
      {"ProductVersion", "1.0.0.0"},
      {"FileVersion", "1.0.0.0"},
      {"FileDescription", "Tidewisp screen saver"},
      {"OriginalFilename", "Tidewisp.scr"},
      {"CompanyName", nullptr},
      {"LegalCopyright", nullptr},
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(text.name);
    const auto* value = static_cast<const char*>(Query(std::string("\\StringFileInfo\\") + language + "\\" + text.name, size));
    // Also fails when the texts exist but are filed under another language or code page than the
    // translation table names.
    ASSERT_NE(value, nullptr) << "missing under " << language;
    if (text.expected != nullptr) {
      EXPECT_STREQ(value, text.expected);
    } else {
      EXPECT_GT(std::string_view(value).size(), 0u);
    }
  }
}

}  // namespace
