/*
 * Checks how lists of records are written as an object with an Items array and read back, first as
 * text through JsonHelper, then as files through FileHandler. A small record type with its own
 * conversion functions serves as the content. The file tests run in a temporary folder that the
 * fixture sets as the data and assets location before any path is asked for. They also fix how
 * failures differ: an absent save reads as an empty list, while malformed text, an absent resource
 * and an unusable path each throw their own error.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/AppPaths.h"
#include "game/core/FileHandler.h"
#include "game/core/JsonHelper.h"

namespace fs = std::filesystem;

namespace {

// The numbers are part of the expected texts below: Oak is written as 2.
enum class Kind : int { Ground = 0, Tree = 1, Oak = 2 };

struct Spot {
    int x = 0;
    int y = 0;
    bool operator==(const Spot&) const = default;
};

// A record shaped like the game's own: declared order is file order, enums as integers.
struct Rec {
    std::string name;
    Kind kind = Kind::Ground;
    float hours = 0;
    Spot spot;
    bool operator==(const Rec&) const = default;
};

// A template, so that it serves any JSON type. The library finds it by argument lookup, so it has
// to stay in the namespace of Spot.
template <class Json>
void to_json(Json& j, const Spot& s) {
    j = Json::object();
    j["x"] = s.x;
    j["y"] = s.y;
}
template <class Json>
void from_json(const Json& j, Spot& s) {
    // An absent coordinate reads as 0, but one of the wrong type throws.
    s.x = j.value("x", 0);
    s.y = j.value("y", 0);
}
// Takes the ordered JSON type, which keeps keys in the order they are added; the default type
// would sort them. Moving these lines changes the file text.
void to_json(nlohmann::ordered_json& j, const Rec& r) {
    j = nlohmann::ordered_json::object();
    j["name"] = r.name;
    j["kind"] = static_cast<int>(r.kind);
    // The library stores this as a double, so 0.1f becomes 0.10000000149011612. The expected texts
    // ask for 0.1, which leaves the shortening to JsonHelper.
    j["hours"] = r.hours;
    j["spot"] = r.spot;
}
void from_json(const nlohmann::ordered_json& j, Rec& r) {
    // The one required member: at() throws when it is absent, and get throws when it is not a
    // string, as with {"name":7}. The others fall back to their defaults when absent.
    r.name = j.at("name").get<std::string>();
    r.kind = static_cast<Kind>(j.value("kind", 0));
    r.hours = j.value("hours", 0.0f);
    r.spot = j.value("spot", Spot{});
}

struct TempDir {
    TempDir() {
        // mkdtemp replaces the X characters in place and returns that same buffer, so it needs a
        // writable string, and path must copy the result before tmpl goes.
        std::string tmpl = (fs::temp_directory_path() / "fenwatch-lists-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // With an error code remove_all reports failure without throwing, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

std::string ReadBytes(const fs::path& p) {
    // Binary mode keeps the bytes as they are on disk, so a byte-order mark or changed line end
    // would show in a comparison.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so the file is closed at the end of the statement and can be read
// straight away.
void WriteBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Each test gets its own data and assets folders.
class ListFiles : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppPaths::Configure("fenwatch", (tmp.path / "data").string());
        fs::create_directory(tmp.path / "assets");
        engine::AppPaths::SetAssetsPath((tmp.path / "assets").string());
    }
    // Runs before the fixture's members are destroyed, so the paths are reset while the folder
    // still exists.
    void TearDown() override { engine::AppPaths::Reset(); }
    TempDir tmp;
};

// Covers a quote that needs escaping, a negative number, a whole float that must keep its .0, and
// 0.1f, which has no exact binary form.
const std::vector<Rec> kTwo = {{"oak \"old\"", Kind::Oak, 3.0f, {1, -2}}, {"birch", Kind::Tree, 0.1f, {0, 0}}};

}  // namespace

TEST(JsonHelper, WritesCompactWrapperInDeclarationOrder) {
    struct Case {
        const char* name;
        std::vector<Rec> items;
        std::string text;
    };
    const Case cases[] = {
        {"empty", {}, R"({"Items":[]})"},
        {"two records", kTwo,
         R"({"Items":[{"name":"oak \"old\"","kind":2,"hours":3.0,"spot":{"x":1,"y":-2}},)"
         R"({"name":"birch","kind":1,"hours":0.1,"spot":{"x":0,"y":0}}]})"},
        {"floats in shortest form",
         {{"f", Kind::Ground, 1e-7f, {}}, {"g", Kind::Ground, -79.25f, {}}, {"h", Kind::Ground, 16777216.0f, {}}},
         R"({"Items":[{"name":"f","kind":0,"hours":1e-07,"spot":{"x":0,"y":0}},)"
         R"({"name":"g","kind":0,"hours":-79.25,"spot":{"x":0,"y":0}},)"
         R"({"name":"h","kind":0,"hours":16777216.0,"spot":{"x":0,"y":0}}]})"},
        {"text outside ASCII stays UTF-8",
         {{"костёр", Kind::Ground, 0, {}}},
         "{\"Items\":[{\"name\":\"костёр\",\"kind\":0,\"hours\":0.0,\"spot\":{\"x\":0,\"y\":0}}]}"},
    };
    // Each text is checked both ways, so the shortened numbers must also read back to exactly the
    // same float.
    for (const auto& c : cases) {
        EXPECT_EQ(JsonHelper::ToJson(c.items), c.text) << c.name;
        EXPECT_EQ(JsonHelper::FromJson<Rec>(c.text), c.items) << c.name;
    }
}

TEST(JsonHelper, PrettyFormIsIndentedAndReadsBack) {
    const std::string pretty = JsonHelper::ToJson(std::vector<Spot>{{1, 2}}, true);
    EXPECT_EQ(pretty,
              "{\n    \"Items\": [\n        {\n            \"x\": 1,\n            \"y\": 2\n        }\n    ]\n}");
    EXPECT_EQ(JsonHelper::FromJson<Spot>(pretty), (std::vector<Spot>{{1, 2}}));
    EXPECT_EQ(JsonHelper::ToJson(std::vector<Spot>{}, true), "{\n    \"Items\": []\n}");
}

TEST(JsonHelper, DoublesThatAreNotFloatsKeepFullPrecision) {
    // The value under "f" is exactly a float and gets the shortest float form. Those under "d" and
    // "big" are not: 0.1 as a double differs from 0.1f, and 1e300 is past the float range.
    JsonHelper::Json j = {{"d", 0.1}, {"f", static_cast<double>(0.1f)}, {"big", 1e300}};
    EXPECT_EQ(JsonHelper::Dump(j), R"({"d":0.1,"f":0.1,"big":1e+300})");
}

TEST_F(ListFiles, ReadingTextsOfEveryShape) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Rec> expected;  // when it reads
        bool malformed;
    };
    const std::string one = R"({"Items":[{"name":"a","kind":1,"hours":2.5,"spot":{"x":3,"y":4}}]})";
    const std::vector<Rec> oneRec = {{"a", Kind::Tree, 2.5f, {3, 4}}};
    // Pads each character with a zero byte, which is right for ASCII only. "a" becomes FE FF 00 61
    // in big-endian order and FF FE 61 00 in little-endian.
    auto utf16 = [](const std::string& ascii, bool be) {
        std::string out = be ? std::string("\xFE\xFF") : std::string("\xFF\xFE");
        for (char ch : ascii) {
            if (be) out += '\0';
            out += ch;
            if (!be) out += '\0';
        }
        return out;
    };
    const Case cases[] = {
        {"empty text", "", {}, false},
        {"exactly {}", "{}", {}, false},
        {"empty Items", R"({"Items":[]})", {}, false},
        {"one record", one, oneRec, false},
        {"whitespace around", "\n " + one + " \n", oneRec, false},
        {"unknown members are ignored",
         R"({"Items":[{"name":"a","kind":1,"hours":2.5,"spot":{"x":3,"y":4},"new":1}],"v":2})", oneRec, false},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + one, oneRec, false},
        {"UTF-16 LE with mark", utf16(one, false), oneRec, false},
        {"UTF-16 BE with mark", utf16(one, true), oneRec, false},
        {"{} with a blank is JSON without Items", "{ }", {}, true},
        {"not JSON", "save me", {}, true},
        {"cut short", one.substr(0, one.size() - 3), {}, true},
        {"Items is not an array", R"({"Items":{"name":"a"}})", {}, true},
        {"Items is null", R"({"Items":null})", {}, true},
        {"bare array", "[]", {}, true},
        {"record of the wrong shape", R"({"Items":[{"name":7}]})", {}, true},
        {"trailing text", one + "x", {}, true},
        {"number past the double range", R"({"Items":[{"name":"a","hours":2299e2299}]})", {}, true},
        {"bare number past the double range", "2299e2299e9", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = FileHandler::GetSavePath("case.txt");
        WriteBytes(path, c.bytes);
        // The same bytes are also placed as a resource, which is asked for as "Case", without
        // folder or extension.
        WriteBytes(tmp.path / "assets" / "Case.txt", c.bytes);
        if (!c.malformed) {
            EXPECT_EQ(FileHandler::ReadListFromSave<Rec>(path), c.expected);
            // Shipped resources are UTF-8 only.
            const bool wide = !c.bytes.empty() && (c.bytes[0] == '\xFF' || c.bytes[0] == '\xFE');
            // Only the UTF-16 marks start with FF or FE. The UTF-8 mark starts with EF, so that
            // case is still read as a resource.
            if (!wide) {
                EXPECT_EQ(FileHandler::ReadListFromResource<Rec>("Case"), c.expected);
            }
            continue;
        }
        try {
            FileHandler::ReadListFromSave<Rec>(path);
            // Does not end the test, so the resource half below still runs. An error of another
            // type passes the catch and fails the test.
            ADD_FAILURE() << "read without error";
        } catch (const MalformedListFile& e) {
            EXPECT_EQ(e.file(), path);
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
        try {
            FileHandler::ReadListFromResource<Rec>("Case");
            ADD_FAILURE() << "resource read without error";
        } catch (const MalformedListFile& e) {
            EXPECT_NE(std::string(e.what()).find("Case"), std::string::npos) << e.what();
        }
    }
}

TEST_F(ListFiles, SaveAndReadBackReplacesTheWholeFile) {
    const std::string path = FileHandler::GetSavePath("save_1.txt");
    std::vector<Rec> many;
    // Halves are exact in a float (49 gives 24.5), so the lists can be compared for equality.
    // Fifty records make the file longer than the next one saved, so a leftover tail would show.
    for (int i = 0; i < 50; ++i) many.push_back({"tree " + std::to_string(i), Kind::Tree, 0.5f * i, {i, -i}});
    FileHandler::SaveToJSON(many, path);
    EXPECT_EQ(FileHandler::ReadListFromSave<Rec>(path), many);

    FileHandler::SaveToJSON(kTwo, path);
    EXPECT_EQ(ReadBytes(path), JsonHelper::ToJson(kTwo)) << "no byte-order mark, nothing of the longer list";
    EXPECT_EQ(FileHandler::ReadListFromSave<Rec>(path), kTwo);

    FileHandler::SaveToJSON(std::vector<Rec>{}, path);
    EXPECT_EQ(ReadBytes(path), R"({"Items":[]})");
    EXPECT_TRUE(FileHandler::ReadListFromSave<Rec>(path).empty());

    std::vector<fs::path> left;
    for (auto& e : fs::directory_iterator(fs::path(path).parent_path())) left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<fs::path>{"save_1.txt"}) << "no temporary file stays behind";
}

TEST_F(ListFiles, AbsentSaveReadsEmptyAndCreatesNothing) {
    const std::string path = FileHandler::GetSavePath("animals_9.txt");
    EXPECT_TRUE(FileHandler::ReadListFromSave<Rec>(path).empty());
    // An absent file gives the same empty text as an empty one, which the list reader takes as no
    // records.
    EXPECT_EQ(FileHandler::ReadSaveFile(path), "");
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(ListFiles, PathsAndFolderFailures) {
    const std::string data = (tmp.path / "data").string();
    EXPECT_EQ(FileHandler::GetSavePath("save_3.txt"), data + "/save_3.txt");
    EXPECT_EQ(FileHandler::GetSaveFolderPath("save_3.txt"), data + "/save_3.txt");
    const std::string level = FileHandler::GetLevelsFolderPath("level_2.txt");
    EXPECT_EQ(level, data + "/Resources/level_2.txt");
    FileHandler::SaveToJSON(kTwo, level);  // the authoring folder exists
    EXPECT_EQ(FileHandler::ReadListFromSave<Rec>(level), kTwo);

    const std::string nowhere = data + "/no/such/folder/save_1.txt";
    // Writing does not create missing parent folders; it throws.
    EXPECT_THROW(FileHandler::WriteFile(nowhere, "{}"), FileAccessError);
    EXPECT_THROW(FileHandler::ReadSaveFile(data), FileAccessError) << "a folder is not a save file";
}

TEST_F(ListFiles, MissingResourceNamesIt) {
    // Caught by hand, because the name carried by the error is checked as well as its type.
    try {
        FileHandler::ReadListFromResource<Rec>("Level_99");
        FAIL() << "expected an error";
    } catch (const MissingResource& e) {
        EXPECT_EQ(e.file(), "Level_99");
        EXPECT_NE(std::string(e.what()).find("Level_99"), std::string::npos);
    }
    // The raw read throws the same error, so it does not depend on parsing a list.
    EXPECT_THROW(FileHandler::ReadResourceFile("Level_99"), MissingResource);
}
