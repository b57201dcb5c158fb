// The README and docs/ name only what is there: a flag `tidewatch --help` lists, a target of the
// Makefile, a summary field the program writes, a file the repository holds. A rename that forgets
// the docs fails here instead of misleading the next reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw::docscheck {

namespace fs = std::filesystem;
// The path comes from a macro that the build has to define, so the tests read the source tree's
// docs whatever directory they are started from.
const fs::path kRoot = TIDEWATCH_SOURCE_DIR;

// Named in the docs ahead of their build, which lands on its own branch. Each leaves its list when
// it lands: the tests below fail once the Makefile has the target or the file is there.
const std::set<std::string> kTargetsAhead = {};
// Entries are compared with links as ReadAllDocs rewrites them, so each must be a path from the
// repository's root with forward slashes.
const std::set<std::string> kFilesAhead = {};

// The checks compare only the name; the place is carried along for the failure message.
struct Mention {
  std::string where;  // "docs/playing.md:12"
  std::string name;
};

// ReadMarkdown fills one of these per page and ReadAllDocs joins them. The last two lists stay
// empty unless the page is read as the reference.
struct DocNames {
  std::vector<Mention> flags;    // "--seed"
  std::vector<Mention> targets;  // "play"
  std::vector<Mention> links;    // a local path, as written
  std::vector<Mention> fields;   // summary fields: the first cells of the summary table
  std::vector<Mention> flagRows;  // flags heading a row of the flags table
};

// A file that can't be opened gives an empty string, not an error, so callers have to check that
// the text holds something they expect.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A newline at the very end adds no empty line: "a\nb\n" and "a\nb" both give two. The README's
// line limit counts this way.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Words as a shell splits them, quotes removed ("ARGS=--seed 7" stays one word).
std::vector<std::string> ShellWords(std::string_view command) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  // Holds the quote character that is open, or 0. Until the same character comes again, blanks and
  // the other kind of quote are ordinary text.
  char quote = 0;
  for (char c : command) {
    if (quote) {
      if (c == quote) quote = 0;
      else word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      // Set at the quote itself, so that an empty pair of quotes still yields an empty word.
      inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // The last word has no blank after it to push it. A quote left open ends here too, with what it
  // gathered.
  if (inWord) words.push_back(word);
  return words;
}

// The name must start with a letter or underscore, so JOBS=4 is an assignment while
// --data-dir=/tmp/x is not.
bool IsAssignment(const std::string& word) {
  static const std::regex kAssignment(R"(^[A-Za-z_][A-Za-z0-9_]*=.*)");
  return std::regex_match(word, kAssignment);
}

// Without an equals sign find gives npos and the whole word is kept; --data-dir=/tmp/x becomes
// --data-dir.
std::string FlagName(const std::string& word) { return word.substr(0, word.find('=')); }

// One command. Its flags are tidewatch's when it runs tidewatch or is a bare list of flags; a
// make command names targets, and its ARGS go to tidewatch. Any other program's flags are its own.
void ReadCommand(std::string_view command, const std::string& where, DocNames& out) {
  std::vector<std::string> words = ShellWords(command);
  // Walks to the word that names the program. In "xvfb-run -a build/dev/tidewatch --screenshot
  // shot.png" it passes the wrapper and its -a and stops at 2.
  size_t head = 0;
  while (head < words.size() && IsAssignment(words[head])) ++head;
  while (head < words.size() && (words[head] == "sudo" || words[head] == "env" || words[head] == "time" ||
                                 words[head] == "xvfb-run")) {
    ++head;
    while (head < words.size() && words[head].starts_with("-")) ++head;
  }
  // An empty command, or one made only of assignments and wrappers, names no program; indexing
  // words below would run past the end.
  if (head >= words.size()) return;
  const std::string& program = words[head];
  if (program.starts_with("--") || fs::path(program).filename() == "tidewatch") {
    // Starts at head because in a bare list the first word is itself a flag. Values such as -10 or
    // 42 are passed over, as they lack the double dash.
    for (size_t i = head; i < words.size(); ++i)
      if (words[i].starts_with("--")) out.flags.push_back({where, FlagName(words[i])});
  } else if (program == "make") {
    // These options may have their value in the next word, which is skipped so that the 4 of "-j
    // 4" isn't taken for a target. The joined form -j4 is dropped by the dash test below.
    static const std::set<std::string> kOptionsWithValue = {"-j", "-C", "-f", "-l", "-o", "-W", "-I"};
    for (size_t i = head + 1; i < words.size(); ++i) {
      if (kOptionsWithValue.contains(words[i])) {
        ++i;
      } else if (words[i].starts_with("ARGS=")) {
        // The quotes are already gone, so the value is split afresh as a command line of its own:
        // ARGS="--seed 7 --autopilot" is read as "tidewatch --seed 7 --autopilot". This test must
        // come before the assignment test, which would discard the word.
        ReadCommand("tidewatch " + words[i].substr(5), where, out);
      } else if (!words[i].starts_with("-") && !IsAssignment(words[i])) {
        out.targets.push_back({where, words[i]});
      }
    }
  }
}

// A code span or a line of a code block: a comment cut off, commands split at && || ; and pipes.
void ReadCode(std::string code, const std::string& where, DocNames& out) {
  // The blank before the hash is required, so a hash inside a word, as in page.md#part, cuts
  // nothing. A comment starting in the first column has no such blank and is caught by the next
  // test.
  if (const size_t comment = code.find(" #"); comment != std::string::npos) code.resize(comment);
  if (code.starts_with("#")) return;
  // A single pipe separates only with a blank on each side, which keeps on|off in one word.
  static const std::regex kSeparator(R"(&&|\|\||;| \| )");
  // The -1 asks the iterator for the text between the matches, so code without a separator comes
  // out whole as one command.
  for (std::sregex_token_iterator it(code.begin(), code.end(), kSeparator, -1), end; it != end; ++it)
    ReadCommand(it->str(), where, out);
}

// Prose: a --flag outside code is tidewatch's, and a link or a picture to a local path is read.
void ReadProse(const std::string& prose, const std::string& where, DocNames& out) {
  // A letter must follow the two dashes, so a bare -- used as punctuation is no flag. Group 1 only
  // checks what stands before the flag; group 2 is the name.
  static const std::regex kFlag(R"((^|[\s(])(--[a-z][a-z0-9-]*))");
  for (std::sregex_iterator it(prose.begin(), prose.end(), kFlag), end; it != end; ++it)
    out.flags.push_back({where, (*it)[2].str()});
  // Group 1 is the target of a Markdown link or picture, group 2 the src of an HTML tag; a match
  // sets just one of them.
  static const std::regex kLink(R"(\]\(([^)\s]+)\)|src="([^"]+)\")");
  for (std::sregex_iterator it(prose.begin(), prose.end(), kLink), end; it != end; ++it) {
    std::string target = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
    // The fragment goes first, so a link within the page such as #top becomes empty and is skipped
    // by the next test, while docs/command-line.md#flags is kept as docs/command-line.md.
    target = target.substr(0, target.find('#'));
    if (target.empty() || target.find("://") != std::string::npos || target.starts_with("mailto:")) continue;
    out.links.push_back({where, target});
  }
}

// The reference tables' rows: a first cell of one snake_case name in backticks is a summary
// field, one that starts with a flag is that flag's row.
void ReadReferenceRow(const std::string& line, const std::string& where, DocNames& out) {
  // The closing backtick must directly follow the name, which rules out a cell such as `app/`.
  static const std::regex kFieldRow(R"(^\|\s*`([a-z][a-z0-9_]*)`\s*\|)");
  // Text after the flag is allowed inside the backticks, so `--seed N` gives --seed. The anchor at
  // the line's start keeps flags in later cells out.
  static const std::regex kFlagRow(R"(^\|\s*`(--[a-z][a-z0-9-]*)[^`]*`\s*\|)");
  std::smatch m;
  if (std::regex_search(line, m, kFieldRow)) out.fields.push_back({where, m[1].str()});
  if (std::regex_search(line, m, kFlagRow)) out.flagRows.push_back({where, m[1].str()});
}

// Goes line by line, sending fenced lines and backtick spans to ReadCode and the rest to
// ReadProse. The fence state carries over from line to line; a code span has to close on the line
// it opens.
DocNames ReadMarkdown(const std::string& text, const std::string& file, bool holdsReference) {
  DocNames out;
  bool inFence = false;
  const std::vector<std::string> lines = Lines(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string where = file + ":" + std::to_string(n + 1);
    const std::string& line = lines[n];
    // Only the first three characters after the indent count, so an opening fence with a language,
    // such as ```sh, toggles as well. The fence line itself is not read.
    if (const size_t indent = line.find_first_not_of(' ');
        indent != std::string::npos && line.compare(indent, 3, "```") == 0) {
      inFence = !inFence;
      continue;
    }
    if (inFence) {
      ReadCode(line, where, out);
      continue;
    }
    // Gets the untouched line because its patterns look for the backticks. The same line is then
    // read as usual, so a row's flag also lands in flags and is checked against the help.
    if (holdsReference) ReadReferenceRow(line, where, out);
    std::string prose;
    for (size_t at = 0; at < line.size();) {
      const size_t open = line.find('`', at);
      const size_t close = open == std::string::npos ? open : line.find('`', open + 1);
      // A backtick with no partner opens no code; it and the rest of the line are prose.
      if (close == std::string::npos) {
        prose += line.substr(at);
        break;
      }
      // The blank stands in for the code span, so the words around it don't run together.
      prose += line.substr(at, open - at) + ' ';
      // A table cell escapes its pipes: `on\|off`.
      std::string code = line.substr(open + 1, close - open - 1);
      // Each replacement removes a backslash, so the loop ends. It has to run before ReadCode,
      // which looks for pipes.
      for (size_t p; (p = code.find("\\|")) != std::string::npos;) code.replace(p, 2, "|");
      ReadCode(code, where, out);
      at = close + 1;
    }
    ReadProse(prose, where, out);
  }
  return out;
}

struct Doc {
  fs::path path;      // in the repository
  std::string label;  // as the messages name it
};

// Takes the pages directly in docs/, not those in folders below it. The directory is listed in no
// set order, so messages may be ordered differently elsewhere.
std::vector<Doc> Docs() {
  std::vector<Doc> docs{{kRoot / "README.md", "README.md"}};
  for (const auto& entry : fs::directory_iterator(kRoot / "docs"))
    if (entry.path().extension() == ".md") docs.push_back({entry.path(), "docs/" + entry.path().filename().string()});
  return docs;
}

// The page with the flags table and the summary table.
bool HoldsReference(const Doc& doc) { return doc.label == "docs/command-line.md"; }

// A link is resolved from its own page's folder: command-line.md in docs/playing.md becomes
// docs/command-line.md, and ../README.md becomes README.md. weakly_canonical accepts paths that
// don't exist, so a broken link gets through to be reported by its test.
DocNames ReadAllDocs() {
  DocNames all;
  for (const Doc& doc : Docs()) {
    DocNames one = ReadMarkdown(ReadText(doc.path), doc.label, HoldsReference(doc));
    for (auto part : {&DocNames::flags, &DocNames::targets, &DocNames::fields, &DocNames::flagRows})
      (all.*part).insert((all.*part).end(), (one.*part).begin(), (one.*part).end());
    // Links are kept relative to the repository's root.
    for (Mention& link : one.links)
      all.links.push_back({link.where, fs::relative(fs::weakly_canonical(doc.path.parent_path() / link.name), kRoot)
                                           .generic_string()});
  }
  return all;
}

// Only the first word of a line that starts with a dash is read, so a flag mentioned in a
// description doesn't count as listed.
std::set<std::string> HelpFlags(const std::string& help) {
  std::set<std::string> flags;
  for (const std::string& line : Lines(help)) {
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] != '-') continue;
    // When no blank follows the names, npos minus start is still longer than what is left, and
    // substr takes the rest of the line.
    std::string names = line.substr(start, line.find(' ', start) - start);  // "-h,--help"
    std::istringstream parts(names);
    for (std::string name; std::getline(parts, name, ',');)
      if (name.starts_with("--")) flags.insert(name);
  }
  return flags;
}

std::set<std::string> MakefileTargets(const std::string& makefile) {
  // Reads names from the first column up to a colon, so recipe lines, which start with a tab,
  // don't match. The lookahead turns away "X := y". "web web-play: deps" gives both names in group
  // 1, split below.
  static const std::regex kRule(R"(^([A-Za-z0-9_.%/-]+(\s+[A-Za-z0-9_.%/-]+)*)\s*::?(?!=))");
  std::set<std::string> targets;
  for (const std::string& line : Lines(makefile)) {
    std::smatch m;
    if (!std::regex_search(line, m, kRule)) continue;
    std::istringstream names(m[1].str());
    for (std::string name; names >> name;)
      if (!name.starts_with(".")) targets.insert(name);
  }
  return targets;
}

// If the command can't be started the text is empty; if it exits with an error the test is marked
// as failed, but the text is still returned. The caller goes on in both cases.
std::string Output(const std::string& command) {
  std::string text;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return text;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
  EXPECT_EQ(pclose(out), 0) << command;
  return text;
}

// The single quotes keep a path with blanks in it one word for the shell.
std::string Binary() { return std::string("'") + TIDEWATCH_BINARY + "'"; }

// Each entry begins with a newline, so the list can be streamed straight after a message.
std::string Names(const std::vector<Mention>& mentions) {
  std::string text;
  for (const Mention& m : mentions) text += "\n  " + m.where + ": " + m.name;
  return text;
}

// Repeats are kept: a wrong name used in three places is reported with all three.
std::vector<Mention> NotIn(const std::vector<Mention>& mentions, const std::set<std::string>& known) {
  std::vector<Mention> unknown;
  for (const Mention& m : mentions)
    if (!known.contains(m.name)) unknown.push_back(m);
  return unknown;
}

// Drops places and repeats, for comparing what was found regardless of order.
std::set<std::string> NamesOf(const std::vector<Mention>& mentions) {
  std::set<std::string> names;
  for (const Mention& m : mentions) names.insert(m.name);
  return names;
}

TEST(DocsMatchProgram, TheReaderFindsTidewatchFlagsAndMakeTargetsWhereACommandNamesThem) {
  const struct {
    const char* markdown;
    std::set<std::string> flags, targets, links;
  } cases[] = {
      {"`tidewatch --seed 3 --headless`", {"--seed", "--headless"}, {}, {}},
      {"run `build/release/tidewatch --data-dir=/tmp/x` once", {"--data-dir"}, {}, {}},
      {"e.g. `--start-at -10 42 --frames 420`", {"--start-at", "--frames"}, {}, {}},
      {"`xvfb-run -a build/dev/tidewatch --screenshot shot.png`", {"--screenshot"}, {}, {}},
      {"`SDL_VIDEODRIVER=dummy ./tidewatch --scene 1`", {"--scene"}, {}, {}},
      {"with --debug-log in the prose, not -- a dash", {"--debug-log"}, {}, {}},
      {"| `--telemetry on\\|off` | off |", {"--telemetry"}, {}, {}},
      // Other programs' flags are theirs.
      {"`cmake --preset dev && ctest --test-dir build -R Soak`", {}, {}, {}},
      {"`scripts/install-deps.sh --fuzz`; `build/dev/tests/tests_core --gtest_filter='W*'`", {}, {}, {}},
      {"```sh\nmake play    # installs --what is missing\nmake fuzz FUZZ_SECONDS=5 -j 4\n```", {}, {"play", "fuzz"}, {}},
      {"`make play ARGS=\"--seed 7 --autopilot\"`", {"--seed", "--autopilot"}, {"play"}, {}},
      {"`make build-dev test JOBS=4`", {}, {"build-dev", "test"}, {}},
      {"see [the flags](docs/command-line.md#flags), [web](https://example.org/a.md), [here](#top)", {}, {},
       {"docs/command-line.md"}},
      {"<img src=\"docs/screenshot.png\" width=\"270\">", {}, {}, {"docs/screenshot.png"}},
  };
  // Sets are compared for equality, so a case fails on a name too many as well as on one missed.
  // The pages are read without the reference tables here; those follow below.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.markdown);
    const DocNames names = ReadMarkdown(c.markdown, "case.md", false);
    EXPECT_EQ(NamesOf(names.flags), c.flags);
    EXPECT_EQ(NamesOf(names.targets), c.targets);
    EXPECT_EQ(NamesOf(names.links), c.links);
  }
  // The reference tables: a row per flag and per summary field, told apart by their first cell.
  const DocNames rows = ReadMarkdown("| Flag | Meaning |\n|---|---|\n| `--seed N` | the seed |\n"
                                     "| `seconds` | game seconds |\n| `app/` | not a field |\n| x `--frames` | no |",
                                     "reference.md", true);
  EXPECT_EQ(NamesOf(rows.flagRows), (std::set<std::string>{"--seed"}));
  EXPECT_EQ(NamesOf(rows.fields), (std::set<std::string>{"seconds"}));
}

// The samples mix in look-alikes that must stay out: a flag within a description, variable
// assignments, a colon in a recipe and one in a comment.
TEST(DocsMatchProgram, TheHelpAndMakefileReadersFindEveryName) {
  EXPECT_EQ(HelpFlags("Usage: x [OPTIONS]\n\nOptions:\n  -h,--help   Print this help\n"
                      "  --start-at FLOAT x 2   the start --not-a-name\n  --debug-log\n"),
            (std::set<std::string>{"--help", "--start-at", "--debug-log"}));
  EXPECT_EQ(MakefileTargets(".PHONY: a b\nJOBS ?= 4\nX := y\nplay: build\n\t@echo no: target\n"
                            "web web-play: deps\nfuzz:: x\n# note: none\n"),
            (std::set<std::string>{"play", "web", "web-play", "fuzz"}));
}

TEST(DocsMatchProgram, EveryFlagTheDocsNameIsOneTheHelpListsAndEachHasItsRow) {
  const std::set<std::string> listed = HelpFlags(Output(Binary() + " --help 2>&1"));
  // Stops here when the help is unreadable; otherwise each flag in the docs would be reported as
  // unknown.
  ASSERT_TRUE(listed.contains("--headless") && listed.contains("--help")) << "the help could not be read";
  const DocNames docs = ReadAllDocs();
  // With no flags found the next check would pass without having compared anything.
  EXPECT_FALSE(docs.flags.empty());
  EXPECT_TRUE(NotIn(docs.flags, listed).empty())
      << "flags the docs name that `tidewatch --help` does not list:" << Names(NotIn(docs.flags, listed));
  const std::set<std::string> rows = NamesOf(docs.flagRows);
  std::vector<Mention> withoutRow;
  // The other direction: a listed flag needs a row. No mention exists for a missing one, so the
  // page where the row belongs is given as its place.
  for (const std::string& flag : listed)
    if (!rows.contains(flag)) withoutRow.push_back({"docs/command-line.md", flag});
  EXPECT_TRUE(withoutRow.empty()) << "flags with no row in the flags table:" << Names(withoutRow);
}

TEST(DocsMatchProgram, EveryMakeTargetTheDocsNameIsInTheMakefile) {
  const std::set<std::string> targets = MakefileTargets(ReadText(kRoot / "Makefile"));
  ASSERT_TRUE(targets.contains("play") && targets.contains("test")) << "the Makefile could not be read";
  std::set<std::string> known = targets;
  known.insert(kTargetsAhead.begin(), kTargetsAhead.end());
  const DocNames docs = ReadAllDocs();
  EXPECT_TRUE(NotIn(docs.targets, known).empty())
      << "make targets the docs name that the Makefile does not have:" << Names(NotIn(docs.targets, known));
  // Looks in targets, not in known, which already contains these names.
  for (const std::string& ahead : kTargetsAhead)
    EXPECT_FALSE(targets.contains(ahead)) << "`make " << ahead << "` is in the Makefile now: take it off kTargetsAhead";
}

TEST(DocsMatchProgram, EveryLocalLinkLeadsToAFile) {
  const DocNames docs = ReadAllDocs();
  std::vector<Mention> missing;
  // A link to a folder passes too, since exists doesn't ask for a regular file.
  for (const Mention& link : docs.links)
    if (!fs::exists(kRoot / link.name) && !kFilesAhead.contains(link.name)) missing.push_back(link);
  EXPECT_TRUE(missing.empty()) << "links to files that are not there:" << Names(missing);
  for (const std::string& ahead : kFilesAhead)
    EXPECT_FALSE(fs::exists(kRoot / ahead)) << ahead << " is there now: take it off kFilesAhead";
}

TEST(DocsMatchProgram, TheSummaryTableHoldsEveryFieldTheProgramWritesAndNoOther) {
  const fs::path dir =
      fs::temp_directory_path() / ("tidewatch-docs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // Clears what an earlier run may have left, so an old summary can't be taken for this run's.
  fs::remove_all(dir);
  const fs::path summary = dir / "summary.json";
  Output(Binary() + " --headless --seconds 1 --seed 1 --data-dir '" + (dir / "data").string() + "' --summary-json '" +
         summary.string() + "' >/dev/null 2>&1");
  // With exceptions off, a missing or broken summary gives a discarded value, which is not an
  // object and so fails the assertion below with its message.
  const nlohmann::json written = nlohmann::json::parse(ReadText(summary), nullptr, false);
  // Comes before the assertion, which leaves the test at once on failure and would leave the
  // folder behind.
  fs::remove_all(dir);
  ASSERT_TRUE(written.is_object()) << "the headless run wrote no summary";
  std::set<std::string> fields;
  // Only the top-level keys are compared with the table.
  for (const auto& [key, value] : written.items()) fields.insert(key);

  const DocNames docs = ReadAllDocs();
  std::vector<Mention> undocumented;
  const std::set<std::string> documented = NamesOf(docs.fields);
  for (const std::string& field : fields)
    if (!documented.contains(field)) undocumented.push_back({"docs/command-line.md", field});
  EXPECT_TRUE(undocumented.empty()) << "summary fields with no row in the summary table:" << Names(undocumented);
  EXPECT_TRUE(NotIn(docs.fields, fields).empty())
      << "rows of the summary table the program does not write:" << Names(NotIn(docs.fields, fields));
}

// The front door stays one screen of reading; the rest belongs in docs/.
TEST(DocsMatchProgram, TheReadmeIsAtMostAHundredLinesWithItsPicture) {
  const std::string readme = ReadText(kRoot / "README.md");
  // An unreadable README has no lines and would pass this limit; the picture check after it fails
  // in that case.
  EXPECT_LE(Lines(readme).size(), 100u);
  EXPECT_NE(readme.find("docs/screenshot.png"), std::string::npos);
}

}  // namespace tw::docscheck
