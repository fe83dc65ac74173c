/*
 * Checks how plug-in settings are loaded from and saved to an XML file of name and value pairs,
 * using real files in the configuration folder. A typical test writes a file, lets a fresh
 * PluginSettingState load it, changes something, and then reads the file again with JUCE's XML
 * parser instead of trusting the instance's own view. The earlier tests cover defaults, limits and
 * several instances sharing one file; the later ones cover corrupt files, paths that are no
 * regular file, symbolic links and the XDG folders. The path depends on environment variables, so
 * tests that change them put them back before they end.
 */
#include <gtest/gtest.h>

#include "core/PluginSettingState.h"
#include "core/SettingsStore.h"

#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
juce::File settingsFile() { return PluginSettingState::getSettingsFile(); }
juce::File documents() { return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory); }

using KeyValues = std::vector<std::pair<const char*, juce::String>>;

// Replaces the whole file, so a key left out here is absent afterwards. The assertion is fatal
// only to this helper: on a failed write it returns and the calling test carries on.
void writeSettings (const KeyValues& keys)
{
    juce::XmlElement root ("PROPERTIES");

    for (auto& [name, value] : keys)
    {
        auto* e = root.createNewChildElement ("VALUE");
        e->setAttribute ("name", name);
        e->setAttribute ("val", value);
    }

    settingsFile().getParentDirectory().createDirectory();
    ASSERT_TRUE (root.writeTo (settingsFile()));
}

// Null when the file is missing or does not parse, so a test can tell that apart from a file that
// merely lacks a key.
std::unique_ptr<juce::XmlElement> readSettings() { return juce::parseXML (settingsFile()); }

// A key's text in any settings file; "<unreadable>" when it is no XML.
juce::String valueIn (const juce::File& file, const juce::String& key);

juce::String valueOf (const juce::XmlElement& root, const juce::String& key)
{
    for (auto* e : root.getChildWithTagNameIterator ("VALUE"))
        if (e->getStringAttribute ("name") == key)
            return e->getStringAttribute ("val");

    // A marker instead of an empty string, because an empty value is legal here: an unassigned
    // controller key is present with no text.
    return "<absent>";
}

juce::String valueIn (const juce::File& file, const juce::String& key)
{
    const auto root = juce::parseXML (file);
    return root != nullptr ? valueOf (*root, key) : juce::String ("<unreadable>");
}

// Removes the settings file before and after each test. The first removal covers a file left by an
// interrupted run, and it lets tests assert that loading alone creates nothing.
class SettingsFile : public ::testing::Test
{
protected:
    void SetUp() override { settingsFile().deleteFile(); }
    void TearDown() override { settingsFile().deleteFile(); }
};
} // namespace

TEST_F (SettingsFile, LivesInTheXdgConfigFolder)
{
    // The expected path is built from XDG_CONFIG_HOME, so the test needs that variable set in the
    // environment it runs in.
    const juce::String config (std::getenv ("XDG_CONFIG_HOME"));
    EXPECT_EQ (settingsFile(), juce::File (config).getChildFile ("Zelvane/Zel-Quintara2.ini"));
}

TEST_F (SettingsFile, DefaultsWithoutAFileAndLoadingWritesNothing)
{
    PluginSettingState s;
    s.loadSettings();

    // Checked straight after the load and before any setter runs, since some setters save by
    // themselves.
    EXPECT_FALSE (settingsFile().exists());
    EXPECT_EQ (s.presetFolderValue.toString(), documents().getChildFile ("Zelvane/Zel-Quintara2").getFullPathName());
    EXPECT_FALSE (s.openGlEnabled);
    EXPECT_EQ (s.getWindowSize(), std::make_pair (1140, 650));
    EXPECT_EQ (s.getScaleFactor(), 1.0f);
    EXPECT_TRUE (s.getResizeCorner());
    EXPECT_EQ (s.colourMode, 1);
    EXPECT_EQ ((int) s.midiMapTree["midimap_tp"], 60);
    EXPECT_EQ ((int) s.midiMapTree["midimap_snap"], 36);
    EXPECT_EQ ((int) s.midiMapTree["midimap_trig"], 48);

    const juce::StringArray fx { "Octave", "Transpose", "Harmonizer", "Scale", "Velocity", "Note Chance",
                                 "Note Echo", "Midi Ctrl", "Midi CC", "Rack", "Scale" };

    // The position in the list is the folder index, which is one less than the number in the
    // matching key: index 1, Transpose, belongs to presetLocation_midifx2. The name Scale stands
    // at indices 3 and 10, so those two entries share one default folder.
    for (int n = 0; n < fx.size(); ++n)
        EXPECT_EQ (s.midiFxPresetFolders[n], documents().getChildFile ("Zelvane/Zel-Vantrel/" + fx[n]).getFullPathName());

    EXPECT_EQ (s.stepLfoPresetFolder, documents().getChildFile ("Zelvane/Zel-Morvik").getFullPathName());
    EXPECT_EQ (s.mpePresetFolder, documents().getChildFile ("Zelvane/Zel-Tarquel").getFullPathName());

    for (int c = 0; c < 128; ++c)
        EXPECT_TRUE (s.getCcMap()[c].isEmpty());
}

TEST_F (SettingsFile, FirstSaveWritesAll152KeysInOrderThenNothingUntilAChange)
{
    PluginSettingState s;
    s.loadSettings();
    s.saveSettings();

    auto root = readSettings();
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getTagName(), "PROPERTIES");

    // The order matters, as the lists are compared element by element. The total is 12 keys here,
    // 11 MIDI FX folders, the second colour key and 128 controllers: 12 + 11 + 1 + 128 = 152. The
    // keys colorMode and colormode differ only in case and are both written, but only the
    // lower-case one is read back.
    juce::StringArray expected { "presetLocation", "openglonoff", "window_width", "window_height", "window_scalefactor",
                                 "resize_rightcorner", "colorMode", "midimap_tp", "midimap_snap", "midimap_trig",
                                 "presetLocation_steplfo", "presetLocation_mpe" };

    for (int n = 1; n <= 11; ++n)
        expected.add ("presetLocation_midifx" + juce::String (n));

    expected.add ("colormode");

    for (int n = 1; n <= 128; ++n)
        expected.add ("midimap" + juce::String (n));

    juce::StringArray written;

    for (auto* e : root->getChildWithTagNameIterator ("VALUE"))
        written.add (e->getStringAttribute ("name"));

    EXPECT_EQ (written.size(), 152);
    EXPECT_EQ (written, expected);
    EXPECT_EQ (valueOf (*root, "resize_rightcorner"), "1");
    EXPECT_EQ (valueOf (*root, "window_scalefactor"), "1.0");

    const auto modified = settingsFile().getLastModificationTime();
    juce::Thread::sleep (20);
    s.saveSettings();
    EXPECT_EQ (settingsFile().getLastModificationTime(), modified);
}

// Each case writes a file with nothing but its own keys and loads it into a new instance, so every
// other setting is at its default and no case sees the one before.
TEST_F (SettingsFile, LoadRulesClampAndValidate)
{
    struct Case
    {
        const char* what;
        KeyValues file;
        std::function<void (PluginSettingState&)> check;
    };

    // The test never creates this folder. A stored path is expected to be taken when it is
    // absolute, whether or not the folder exists, unlike a folder offered to acceptPresetFolder.
    const juce::String absoluteFolder = documents().getChildFile ("Elsewhere").getFullPathName();

    // Scale is clamped to 0.4 to 8, while a colour mode out of range is dropped: 11 is kept and 12
    // gives the default 1. Width and height count as a pair: 1140 by 800 loads as 1140 by 650
    // because the width is the default one, 1000 by 800 is taken whole, and 1000 by -5 is rejected
    // whole. An empty main preset folder stays empty, but an empty MIDI FX folder goes back to its
    // default.
    const std::vector<Case> cases = {
        { "scale 0.1 loads as 0.4", { { "window_scalefactor", "0.1" } }, [] (auto& s) { EXPECT_EQ (s.getScaleFactor(), 0.4f); } },
        { "scale 12 loads as 8", { { "window_scalefactor", "12" } }, [] (auto& s) { EXPECT_EQ (s.getScaleFactor(), 8.0f); } },
        { "scale text loads as 0.4", { { "window_scalefactor", "big" } }, [] (auto& s) { EXPECT_EQ (s.getScaleFactor(), 0.4f); } },
        { "default width keeps the default height", { { "window_width", "1140" }, { "window_height", "800" } },
          [] (auto& s) { EXPECT_EQ (s.getWindowSize(), std::make_pair (1140, 650)); } },
        { "another width takes both", { { "window_width", "1000" }, { "window_height", "800" } },
          [] (auto& s) { EXPECT_EQ (s.getWindowSize(), std::make_pair (1000, 800)); } },
        { "non-positive height is rejected", { { "window_width", "1000" }, { "window_height", "-5" } },
          [] (auto& s) { EXPECT_EQ (s.getWindowSize(), std::make_pair (1140, 650)); } },
        { "only the unread colour key", { { "colorMode", "4" } }, [] (auto& s) { EXPECT_EQ (s.colourMode, 1); } },
        { "colour mode read", { { "colormode", "11" } }, [] (auto& s) { EXPECT_EQ (s.colourMode, 11); } },
        { "colour mode out of range", { { "colormode", "12" } }, [] (auto& s) { EXPECT_EQ (s.colourMode, 1); } },
        { "preset folder present but empty", { { "presetLocation", "" } },
          [] (auto& s) { EXPECT_EQ (s.presetFolderValue.toString(), ""); } },
        { "relative preset folder falls back to the default", { { "presetLocation", "Presets/Mine" } },
          [] (auto& s) { EXPECT_EQ (s.presetFolderValue.toString(), documents().getChildFile ("Zelvane/Zel-Quintara2").getFullPathName()); } },
        { "another system's folder falls back to the default", { { "presetLocation_midifx2", "C:\\Presets" } },
          [] (auto& s) { EXPECT_EQ (s.midiFxPresetFolders[1], documents().getChildFile ("Zelvane/Zel-Vantrel/Transpose").getFullPathName()); } },
        { "empty MIDI FX folder keeps its default", { { "presetLocation_midifx3", "" } },
          [] (auto& s) { EXPECT_EQ (s.midiFxPresetFolders[2], documents().getChildFile ("Zelvane/Zel-Vantrel/Harmonizer").getFullPathName()); } },
        { "absolute folder is taken", { { "presetLocation_mpe", absoluteFolder } },
          [absoluteFolder] (auto& s) { EXPECT_EQ (s.mpePresetFolder, absoluteFolder); } },
        { "learned controller by 1-based key, unchecked", { { "midimap5", "seq_shuffle" } },
          [] (auto& s) { EXPECT_EQ (s.getCcMap()[4], "seq_shuffle"); EXPECT_EQ (s.getCcParameterIndex (4), -1); } },
        { "note map", { { "midimap_tp", "50" }, { "midimap_snap", "20" }, { "midimap_trig", "10" } },
          [] (auto& s) { EXPECT_EQ ((int) s.midiMapTree["midimap_tp"], 50); EXPECT_EQ ((int) s.midiMapTree["midimap_trig"], 10); } },
    };

    for (const auto& c : cases)
    {
        // The checks sit in lambdas shared by the loop, so a failure would not tell which case it
        // came from without this trace.
        SCOPED_TRACE (c.what);
        writeSettings (c.file);
        PluginSettingState s;
        s.loadSettings();
        c.check (s);
    }
}

TEST_F (SettingsFile, UnknownKeysSurviveAndScaleIsWrittenClamped)
{
    writeSettings ({ { "someoneElsesKey", "kept" }, { "window_width", "900" }, { "window_height", "500" } });

    {
        PluginSettingState s;
        s.loadSettings();
        // No explicit save follows; the change has to be in the file by the time the instance is
        // gone. 12 lies above the upper limit, so the file gets 8.0.
        s.setScaleFactor (12.0f);
    }

    auto root = readSettings();
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (valueOf (*root, "someoneElsesKey"), "kept");
    EXPECT_EQ (valueOf (*root, "window_scalefactor"), "8.0");
    EXPECT_EQ (valueOf (*root, "window_width"), "900");
}

// Both instances load before either one saves, so the second holds no entry for controller 4. If a
// save wrote out everything the instance remembers, the second would wipe the first one's entry.
// The test therefore requires that a save puts only the instance's own changes into the file as it
// stands now.
TEST_F (SettingsFile, TwoInstancesKeepEachOthersChanges)
{
    PluginSettingState first, second;
    first.loadSettings();
    second.loadSettings();

    first.setCcMapEntry (4, "seq_shuffle");
    first.saveSettings();

    // The second instance saves a change of its own, from an older picture of the file.
    second.setResizeCorner (false);

    auto root = readSettings();
    ASSERT_NE (root, nullptr);
    // Controller index 4 is stored under the 1-based key midimap5.
    EXPECT_EQ (valueOf (*root, "midimap5"), "seq_shuffle");
    EXPECT_EQ (valueOf (*root, "resize_rightcorner"), "0");

    // A key both changed: the later save wins.
    first.colourMode = 3;
    // The second instance has not seen this 3 when it saves its 5. The outcome is decided per key:
    // colormode becomes 5 while the controller entry from the first instance stays.
    first.saveSettings();
    second.colourMode = 5;
    second.saveSettings();
    root = readSettings();
    EXPECT_EQ (valueOf (*root, "colormode"), "5");
    EXPECT_EQ (valueOf (*root, "midimap5"), "seq_shuffle");
}

// A save with nothing of the instance's own still puts back what the file
// lost since the instance read or wrote it, and writes nothing over another's.
TEST_F (SettingsFile, ASaveWithNoChangeOfItsOwnRestoresLostKeysAndKeepsOthersChanges)
{
    struct Case
    {
        const char* what;
        bool saveFirst;  // the instance has written the file itself before
        bool loseAKey;   // the file then loses "colormode" (its size changes)
    };

    for (const auto& c : { Case { "read, then a key lost", false, true },
                           Case { "written, then a key lost", true, true },
                           Case { "written, then another instance's change", true, false } })
    {
        settingsFile().deleteFile();
        {
            // Starts each case from a file with every key, so that a key missing later was lost on
            // purpose and not just never written.
            PluginSettingState writer; // a whole file
            writer.loadSettings();
            writer.saveSettings();
        }

        PluginSettingState first;
        first.loadSettings();
        if (c.saveFirst)
        {
            first.colourMode = 3;
            first.saveSettings();
        }

        if (c.loseAKey)
        {
            auto root = readSettings();
            ASSERT_NE (root, nullptr) << c.what;
            for (auto* e : root->getChildWithTagNameIterator ("VALUE"))
                if (e->getStringAttribute ("name") == "colormode")
                {
                    // This deletes the element the loop stands on, so the loop has to end here:
                    // stepping on would read freed memory.
                    root->removeChildElement (e, true);
                    break;
                }
            ASSERT_TRUE (root->writeTo (settingsFile())) << c.what;
        }
        else
        {
            // This instance comes after the first one's load and save, so the first still
            // remembers its own 3 when the file already says 4.
            PluginSettingState second;
            second.loadSettings();
            second.colourMode = 4;
            second.saveSettings();
        }

        first.saveSettings();
        const auto root = readSettings();
        ASSERT_NE (root, nullptr) << c.what;
        // The three cases end differently. Read and then lost gives the default 1, written and
        // then lost gives the instance's 3, and the last case keeps the other instance's 4
        // although the first still holds 3. Restoring a missing key must not turn into overwriting
        // one that is present.
        EXPECT_EQ (valueOf (*root, "colormode"), c.loseAKey ? juce::String (first.colourMode) : "4") << c.what;
        // Stands for the rest of the file. The value is empty here, so the test asks whether the
        // key exists and not what it holds.
        EXPECT_NE (valueOf (*root, "midimap5"), "<absent>") << c.what;
    }
}

TEST_F (SettingsFile, PresetNameMarkAndFolderChoice)
{
    PluginSettingState s;

    // A star anywhere in the name counts as the mark, not just one at the end: "a*b" stays as it
    // is, and "init*" gets no second star. An empty name becomes "Preset*", so the mark never
    // stands alone.
    for (auto [before, after] : { std::pair { "Bass", "Bass*" }, std::pair { "init*", "init*" },
                                  std::pair { "a*b", "a*b" }, std::pair { "", "Preset*" } })
    {
        s.setPresetName (before);
        s.markPresetModified();
        EXPECT_EQ (s.presetNameValue.toString(), after);
    }

    s.loadSettings();
    const auto before = s.presetFolderValue.toString();
    // A refused folder must leave no trace, neither in the value shown nor on disk. That the file
    // still does not exist also shows that naming and marking a preset save nothing.
    EXPECT_FALSE (s.acceptPresetFolder (documents().getChildFile ("does-not-exist")));
    EXPECT_EQ (s.presetFolderValue.toString(), before);
    EXPECT_FALSE (settingsFile().exists());

    auto chosen = documents().getChildFile ("Chosen");
    ASSERT_TRUE (chosen.createDirectory());
    // Accepting a folder both sets it and saves it; the next line reads the file without any save
    // call in between.
    EXPECT_TRUE (s.acceptPresetFolder (chosen));
    EXPECT_EQ (valueOf (*readSettings(), "presetLocation"), chosen.getFullPathName());
}

TEST_F (SettingsFile, AllUsersFileIsAFallbackNeverWritten)
{
    // createTempFile only picks an unused name; creating the subfolder makes the folder itself as
    // well.
    const auto shared = juce::File::createTempFile ("zq-xdg-dirs");
    shared.getChildFile ("Zelvane").createDirectory();
    // The list is searched from left to right, so the temporary folder goes before the system one.
    // It is set before the fallback path is asked for, which depends on it.
    setenv ("XDG_CONFIG_DIRS", (shared.getFullPathName() + ":/etc/xdg").toRawUTF8(), 1);

    juce::XmlElement root ("PROPERTIES");
    auto* e = root.createNewChildElement ("VALUE");
    e->setAttribute ("name", "colormode");
    e->setAttribute ("val", "7");
    const auto fallback = PluginSettingState::getAllUsersSettingsFile();
    ASSERT_TRUE (root.writeTo (fallback));
    const auto before = fallback.loadFileAsString();

    {
        PluginSettingState s;
        s.loadSettings();
        // The user's own file does not exist at this point, so 7 can only come from the shared
        // file. The save below must then create the user's file instead of changing the one that
        // was read.
        EXPECT_EQ (s.colourMode, 7);
        s.colourMode = 2;
        s.saveSettings();
    }

    EXPECT_EQ (fallback.loadFileAsString(), before);
    EXPECT_EQ (valueOf (*readSettings(), "colormode"), "2");

    // The environment belongs to the whole process, so a value left here would give later tests a
    // fallback file they do not expect.
    unsetenv ("XDG_CONFIG_DIRS");
    shared.deleteRecursively();
}

namespace
{
// Raw bytes, because a corrupt file may hold text that does not decode, and comparing decoded
// strings could hide a difference. The block stays empty if the file cannot be read.
juce::MemoryBlock settingsBytesOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

// The suffix is added to the full name instead of replacing the extension, so the name ends in
// ".ini.corrupt".
juce::File setAsideFile() { return juce::File (settingsFile().getFullPathName() + ".corrupt"); }

bool isFifo (const juce::File& f)
{
    // lstat looks at the path without opening it, so it cannot block on a FIFO. It does not follow
    // links either: for a link to a FIFO the answer is false, and callers must pass the FIFO
    // itself.
    struct stat st;
    return ::lstat (f.getFullPathName().toRawUTF8(), &st) == 0 && S_ISFIFO (st.st_mode);
}

// Adds cleanup for what these tests leave beside the settings file: the set-aside copy and a
// second folder. Both are removed before the test as well, since a leftover set-aside copy would
// break the checks that none was made.
class SettingsFileOnDisk : public SettingsFile
{
protected:
    void SetUp() override
    {
        SettingsFile::SetUp();
        settingsFile().getParentDirectory().createDirectory();
        elsewhere.deleteRecursively();
        setAsideFile().deleteFile();
    }

    void TearDown() override
    {
        setAsideFile().deleteFile();
        elsewhere.deleteRecursively();
        SettingsFile::TearDown();
    }

    // A neighbour of the configuration folder, not inside it, so link targets lie apart from the
    // settings. It is set when the fixture is constructed, before SetUp uses it.
    const juce::File elsewhere = settingsFile().getParentDirectory().getSiblingFile ("zq-elsewhere");
};
} // namespace

// What JUCE's own reader would crash on, decode wrongly or take long over is
// refused: the file is moved aside byte for byte, the defaults are used and
// the next save writes a fresh file beside the kept one.
TEST_F (SettingsFileOnDisk, ACorruptFileIsSetAsideAndTheDefaultsUsed)
{
    // Wraps the given text in an otherwise valid settings file, so that a case is wrong in just
    // the one way its name says.
    auto document = [] (const std::string& inside)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>" + inside + "</PROPERTIES>\n";
    };

    std::string manyNames = "<PROPERTIES>";
    // Builds 200 VALUE elements with 1,000 attributes each. Every multiple of 1,000 closes the
    // element before it and opens the next, except 0, which only opens. No attribute name occurs
    // twice, from n0 to n199999.
    for (int i = 0; i < 200'000; ++i)
        manyNames += (i % 1000 == 0 ? (i == 0 ? "<VALUE" : "/><VALUE") : "") + std::string (" n") + std::to_string (i) + "=\"1\"";
    manyNames += "/></PROPERTIES>";

    const std::string colour = "<VALUE name=\"colormode\" val=\"7\"/>";
    auto repeated = [] (const std::string& s, int n)
    {
        std::string r;
        r.reserve (s.size() * (size_t) n);
        for (int i = 0; i < n; ++i)
            r += s;
        return r;
    };

    struct Case { const char* what; std::string text; };
    // Several cases carry a readable colour mode of 7, so the default of 1 below shows that
    // nothing was taken from a refused file, not even the part before the damage. The cut at 70
    // characters falls inside the name attribute: the declaration line takes 39, the root tag 12,
    // and 19 are left for the element.
    for (const auto& c : std::vector<Case> {
             { "50,000 nested elements", document (colour + repeated ("<a>", 50000) + repeated ("</a>", 50000)) },
             { "overlong UTF-8", document (colour + "<VALUE name=\"presetLocation\" val=\"\xc0\xaftmp\"/>") },
             { "cut short", document (colour).substr (0, 70) },
             { "another root", "<SETTINGS>" + colour + "</SETTINGS>" },
             { "not XML", "colormode=7" },
             { "200,000 different names", manyNames },
             { "larger than any settings", document (colour + "<!--" + std::string (2 * 1024 * 1024, 'x') + "-->") } })
    {
        SCOPED_TRACE (c.what);
        const juce::MemoryBlock bytes (c.text.data(), c.text.size());
        ASSERT_TRUE (settingsFile().replaceWithData (bytes.getData(), bytes.getSize()));

        {
            PluginSettingState s;
            s.loadSettings();
            EXPECT_EQ (s.colourMode, 1);
            // The file is moved during the load, not at the next save, so the path is already free
            // when the save comes.
            EXPECT_FALSE (settingsFile().exists());
            EXPECT_EQ (settingsBytesOf (setAsideFile()), bytes);

            s.colourMode = 4;
            s.saveSettings();
        }

        EXPECT_EQ (valueOf (*readSettings(), "colormode"), "4");
        // Compared again after the save, which must write its new file without touching the copy
        // that was kept.
        EXPECT_EQ (settingsBytesOf (setAsideFile()), bytes);
        setAsideFile().deleteFile();
        settingsFile().deleteFile();
    }
}

// A value that holds XML is kept as text, whatever mix of text and elements
// it has: JUCE's single-line writer crashed on an element after text, on a
// valid file that is never set aside, in every host that loads the plug-in.
TEST_F (SettingsFileOnDisk, AValueHoldingTextBesideElementsIsReadAsItsText)
{
    struct Case { const char* what; std::string value; };
    // Long enough that a writer which wraps long start tags would break this one over several
    // lines, which the line-break check below would catch.
    const std::string wide = "<b k1=\"0123456789\" k2=\"0123456789\" k3=\"0123456789\" k4=\"0123456789\" k5=\"0\">";

    for (const auto& c : std::vector<Case> {
             { "a child after text", "<a>t<b><c/></b></a>" },
             { "wrapped attributes after text", "<a>t" + wide + "<c/></b></a>" },
             { "text after a child", "<a><b/>t<c>u</c></a>" } })
    {
        SCOPED_TRACE (c.what);
        // The value stands between the tags here and not in a val attribute. The second key is an
        // ordinary one, which shows that the rest of the file still loads.
        const auto text = "<PROPERTIES><VALUE name=\"x\">" + c.value + "</VALUE>"
                        + "<VALUE name=\"colormode\" val=\"3\"/></PROPERTIES>";
        ASSERT_TRUE (settingsFile().replaceWithData (text.data(), text.size()));

        // Uses the store directly, because "x" is no setting that PluginSettingState offers.
        // Passing the reload check first means a refused file fails with the store's own
        // explanation.
        SettingsStore store (settingsFile());
        ASSERT_EQ (store.reload (true), SettingsStore::Loaded::read) << store.problem();
        const auto value = juce::parseXML (store.getValue ("x"));
        const auto expected = juce::parseXML (c.value);
        ASSERT_NE (value, nullptr) << store.getValue ("x");
        // Compares the parsed trees, so a different but equal spelling of the XML passes. The
        // false means that the attributes must also come in the same order.
        EXPECT_TRUE (value->isEquivalentTo (expected.get(), false)) << store.getValue ("x");
        EXPECT_FALSE (store.getValue ("x").containsAnyOf ("\r\n"));

        PluginSettingState s;
        s.loadSettings();
        EXPECT_EQ (s.colourMode, 3);
        EXPECT_FALSE (setAsideFile().exists());
    }
}

// A FIFO would block the host's constructor for ever; a folder or FIFO at the
// path is neither read nor replaced.
TEST_F (SettingsFileOnDisk, APathThatIsNoRegularFileIsNeverOpened)
{
    for (const char* what : { "FIFO", "folder", "link to a FIFO" })
    {
        SCOPED_TRACE (what);
        const juce::String kind (what);
        // In the link case the FIFO lies in the other folder and the settings path will point to
        // it; in the plain case the FIFO is the settings path itself.
        const auto fifo = kind == "link to a FIFO" ? elsewhere.getChildFile ("fifo") : settingsFile();

        if (kind == "folder")
            ASSERT_TRUE (settingsFile().createDirectory());
        else
        {
            elsewhere.createDirectory();
            ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
        }

        if (kind == "link to a FIFO")
        {
            ASSERT_TRUE (fifo.createSymbolicLink (settingsFile(), true));
        }

        // Opening a FIFO for reading waits until someone opens it for writing. The load and save
        // run on another thread, so that such a wait shows up as a timeout instead of hanging the
        // whole test run.
        auto loaded = std::async (std::launch::async, []
        {
            PluginSettingState s;
            s.loadSettings();
            s.colourMode = 3;
            s.saveSettings();
            return s.colourMode;
        });

        if (loaded.wait_for (std::chrono::seconds (20)) != std::future_status::ready)
        {
            // Unblocks the reader so the test can end.
            juce::FileOutputStream (fifo).writeText ("x", false, false, nullptr);
            ADD_FAILURE() << "the settings file was opened and read";
        }

        // The instance keeps its own value of 3 even though there is no file it may save to.
        EXPECT_EQ (loaded.get(), 3);
        // The kind of object at the path must be the same as before the save. For the link case
        // the target is checked, as isFifo does not follow links.
        EXPECT_TRUE (kind == "folder" ? settingsFile().isDirectory() : isFifo (fifo));
        EXPECT_FALSE (setAsideFile().exists());

        // unlink removes the name itself, so in the link case only the link goes, and its FIFO is
        // deleted with the other folder.
        if (kind == "folder")
            settingsFile().deleteRecursively();
        else
            ::unlink (settingsFile().getFullPathName().toRawUTF8());

        elsewhere.deleteRecursively();
    }
}

// A settings file kept elsewhere (a dotfiles folder) stays linked.
TEST_F (SettingsFileOnDisk, ALinkedSettingsFileIsWrittenThrough)
{
    const auto real = elsewhere.getChildFile ("settings.ini");
    elsewhere.createDirectory();
    // The file is written at its normal place first, then moved away and replaced by a link to its
    // new place.
    writeSettings ({ { "colormode", "7" } });
    ASSERT_TRUE (settingsFile().moveFileTo (real));
    ASSERT_TRUE (real.createSymbolicLink (settingsFile(), true));

    {
        PluginSettingState s;
        s.loadSettings();
        EXPECT_EQ (s.colourMode, 7);
        s.colourMode = 9;
        s.saveSettings();
    }

    // A save that put a new file at the settings path would pass a check of the value alone, but
    // it would turn the link into a regular file and leave the real one at 7. Hence the link, its
    // target and the real file are each checked.
    EXPECT_TRUE (settingsFile().isSymbolicLink());
    EXPECT_EQ (settingsFile().getLinkedTarget(), real);
    EXPECT_EQ (valueIn (real, "colormode"), "9");

    // A corrupt linked file is set aside where it lives; the link stays and
    // the next save writes through it again.
    real.replaceWithText ("<PROPERTIES><VALUE name=\"colormode\"");

    {
        PluginSettingState s;
        s.loadSettings();
        EXPECT_EQ (s.colourMode, 1);
        s.colourMode = 5;
        s.saveSettings();
    }

    // The copy lies beside the real file, not beside the link. Once it has been moved the link
    // points at nothing until the save creates the target again.
    EXPECT_EQ (juce::File (real.getFullPathName() + ".corrupt").loadFileAsString(), "<PROPERTIES><VALUE name=\"colormode\"");
    EXPECT_TRUE (settingsFile().isSymbolicLink());
    EXPECT_EQ (valueIn (real, "colormode"), "5");
    ::unlink (settingsFile().getFullPathName().toRawUTF8());
}

TEST_F (SettingsFile, DefaultFoldersLieInTheXdgDocumentsFolder)
{
    // user-dirs.dirs is read from the XDG configuration folder in use, not
    // always from ~/.config.
    const juce::String oldConfig (std::getenv ("XDG_CONFIG_HOME"));
    const auto config = juce::File::createTempFile ("zq-xdg-config");
    const auto papers = juce::File ("~").getChildFile ("Papers");
    // The documents folder is only honoured if it exists, so it has to be created before the first
    // load.
    ASSERT_TRUE (config.createDirectory());
    ASSERT_TRUE (papers.createDirectory());
    ASSERT_TRUE (config.getChildFile ("user-dirs.dirs").replaceWithText ("# written by xdg-user-dirs-update\n"
                                                                         "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n"));
    // Set before the instance is made, so that its default folders are worked out from the new
    // configuration folder.
    setenv ("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8(), 1);

    {
        PluginSettingState s;
        s.loadSettings();
        EXPECT_EQ (s.presetFolderValue.toString(), papers.getChildFile ("Zelvane/Zel-Quintara2").getFullPathName());
    }

    // A documents folder that does not exist is not used.
    papers.deleteRecursively();
    {
        PluginSettingState s;
        s.loadSettings();
        EXPECT_EQ (s.presetFolderValue.toString(),
                   juce::File ("~/Documents/Zelvane/Zel-Quintara2").getFullPathName());
    }

    // Put back for the fixture's cleanup and the tests that follow, which work in the original
    // configuration folder; the temporary one is deleted next.
    setenv ("XDG_CONFIG_HOME", oldConfig.toRawUTF8(), 1);
    config.deleteRecursively();
}
