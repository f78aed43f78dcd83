// scripts/check-layers over small trees of its own: includes that keep the order of the layers pass, and each
// one that breaks it is named with its file, line and rule, whatever name a C or C++ file has and with a
// byte-order mark before it.

#include "support/test_device.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace tarvesk::test {
namespace {

const std::string BYTE_ORDER_MARK = "\xEF\xBB\xBF";
const std::string SUMMARY_OF_ONE = "check-layers: 1 include(s) break the order of the layers\n";

// Each test gets a fresh tree that passes as it stands, so a fault that check() reports comes from
// a file the test itself wrote.
class LayerCheck : public testing::Test {
protected:
    // Every kind of include that the order allows, so that a case adds only its own fault.
    LayerCheck()
    {
        tree.write_bytes("platform/include/platform/windows.h", "#pragma once\n#include <cstdint>\n");
        // A host header is allowed here. The same include in platform/include/platform/host.h is
        // one of the faults below.
        tree.write_bytes("platform/system/paths.hh", "#include <unistd.h>\n");
        // Neither the mark before the first # nor the space after the second one may hide an
        // include.
        tree.write_bytes("platform/system/files.cc",
            BYTE_ORDER_MARK + "#include \"platform/windows.h\"\n# include \"system/paths.hh\"\n");
        tree.write_bytes(
            "src/core/text.h", BYTE_ORDER_MARK + "#include \"platform/windows.h\"\n#include <string>\n");
        tree.write_bytes("src/ui/widget.hpp", "#include \"core/text.h\"\n");
        // No keyboard/model/layout.h is written to the tree: an include of a layer is judged by
        // its folder alone, while a header under platform/ that does not exist is a fault.
        tree.write_bytes("src/keyboard/model/layout.cxx",
            "#include \"keyboard/model/layout.h\"\n#include \"core/text.h\"\n");
        // The folder keyboard/model is a layer of its own. The layer keyboard may take both it and
        // ui, but keyboard/model may not take ui.
        tree.write_bytes(
            "src/keyboard/form.cpp", "#include \"keyboard/model/layout.h\"\n#include \"ui/widget.hpp\"\n");
    }

    // True when the check passes; what it says is left in errors.
    bool check()
    {
        // The complaints go to a file at the root of the tree, outside src/ and platform/, and
        // each run writes it anew. The quotes keep a path with spaces whole, but a path with a
        // single quote in it would end them early.
        const std::string command = std::string("'") + CHECK_LAYERS + "' '" + tree.folder().string() + "' 2>'"
            + tree.folder().string() + "/errors'";
        // A script that cannot be started gives false too, so the tests that expect a failure also
        // compare its words.
        const bool passed = std::system(command.c_str()) == 0;
        errors = tree.read_bytes("errors");
        return passed;
    }

    TestDevice tree;
    std::string errors;
};

TEST_F(LayerCheck, IncludesThatKeepTheOrderPass)
{
    EXPECT_TRUE(check());
    EXPECT_EQ(errors, "");
}

TEST_F(LayerCheck, EachBrokenIncludeIsNamedWithItsLineAndRule)
{
    // The fault is the expected line of the report without its newline, which the comparison adds.
    struct Case {
        const char* path;
        std::string text;
        const char* fault;
    };
    const Case cases[] = {
        { "src/core/upward.cc", "#include \"core/text.h\"\n#include \"ui/widget.hpp\"\n",
            "src/core/upward.cc:2: \"ui/widget.hpp\": core may not include ui, which is not below it" },
        { "src/keyboard/model/marked.h", BYTE_ORDER_MARK + "#include \"ui/widget.hpp\"\n",
            "src/keyboard/model/marked.h:1: \"ui/widget.hpp\": keyboard/model may not include ui, which is "
            "not below it" },
        { "src/settings_app/options.cpp", "#include \"keyboard/form.h\"\n",
            "src/settings_app/options.cpp:1: \"keyboard/form.h\": settings_app may not include keyboard, "
            "which is not below it" },
        { "src/graphics/host.hh", "#pragma once\n\n#include <X11/Xlib.h>\n",
            "src/graphics/host.hh:3: <X11/Xlib.h>: a host header; only the standard library and "
            "platform/include are seen here" },
        { "platform/include/platform/host.h", BYTE_ORDER_MARK + "#include <unistd.h>\n",
            "platform/include/platform/host.h:1: <unistd.h>: a host header; only the standard library and "
            "platform/include are seen here" },
        { "src/skin/reader.cxx", "#include \"text.h\"\n",
            "src/skin/reader.cxx:1: \"text.h\": names neither platform/include nor a layer of src/; an "
            "include starts with its folder" },
        { "src/core/lost.h", "#include \"platform/lost.h\"\n",
            "src/core/lost.h:1: \"platform/lost.h\": not a header of platform/include" },
        { "src/ui/chosen.h", "#include CHOSEN\n",
            "src/ui/chosen.h:1: CHOSEN: an include the order cannot be checked for; name the header" },
        { "src/loose.cpp", "#include <string>\n", "src/loose.cpp:1: <string>: lies in no layer of src/" },
        { "platform/windows/queue.cpp", BYTE_ORDER_MARK + "#include \"core/text.h\"\n",
            "platform/windows/queue.cpp:1: \"core/text.h\": names no folder of platform/; the platform takes "
            "nothing from src/" },
    };
    for (const Case& row : cases) {
        tree.write_bytes(row.path, row.text);
        EXPECT_FALSE(check()) << row.path;
        // The whole report is compared, so a complaint about an allowed include fails the case as
        // well.
        EXPECT_EQ(errors, row.fault + std::string("\n") + SUMMARY_OF_ONE);
        // A file left behind would add its fault to the next row's report and raise the count in
        // the summary.
        std::filesystem::remove(tree.folder() / row.path);
    }
}

TEST_F(LayerCheck, EveryNameOfACOrCxxFileIsRead)
{
    // Names that differ only in case, such as upward.c and upward.C, have to be separate files, so
    // the folder must lie on a file system that tells them apart.
    const char* extensions[] = { "c", "C", "cc", "cp", "cpp", "CPP", "cxx", "c++", "cppm", "ixx", "h", "H",
        "hh", "hp", "hpp", "HPP", "hxx", "h++", "inl", "ipp", "tcc", "tpp" };
    // In the order of the report, which is that of the bytes of the names.
    std::set<std::string> paths;
    for (const char* extension : extensions) {
        const std::string path = std::string("src/core/upward.") + extension;
        tree.write_bytes(path, "#include \"shell/application.h\"\n");
        // The set sorts by bytes: upward.C comes before upward.c, and upward.c++ before upward.cc.
        paths.insert(path);
    }
    std::string faults;
    for (const std::string& path : paths)
        faults += path + ":1: \"shell/application.h\": core may not include shell, which is not below it\n";
    EXPECT_FALSE(check());
    EXPECT_EQ(errors,
        faults + "check-layers: " + std::to_string(paths.size())
            + " include(s) break the order of the layers\n");
}

TEST_F(LayerCheck, ATreeWithoutIncludesFails)
{
    // The tree of the fixture has includes in both folders, so both are emptied. The files written
    // next bring the folders back, which leaves the lack of includes as the only reason to fail.
    std::filesystem::remove_all(tree.folder() / "src");
    std::filesystem::remove_all(tree.folder() / "platform");
    tree.write_bytes("src/core/empty.h", "#pragma once\n");
    tree.write_bytes("platform/system/empty.cpp", "\n");
    EXPECT_FALSE(check());
    EXPECT_EQ(errors, "check-layers: found no includes in src/ and platform/\n");
}

}
}
