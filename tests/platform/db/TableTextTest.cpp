// A table's stored text, changed in the one part a change is for: quotes,
// comments and parentheses read as SQLite reads them, the rest kept as written.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/TableText.h"

namespace dao::detail {
namespace {

// Each text here must read as no table: it makes something other than a plain table, builds the
// table from a SELECT, leaves a quote, bracket or parenthesis open, stops short, has an empty
// list, a trailing comma or a list that opens with a table constraint, or carries words after the
// list that are no table option.
TEST(TableText, TextsThatAreNoTableWithAListAreNotRead) {
  const char* const texts[] = {
      "CREATE VIRTUAL TABLE v USING fts5(a)",
      "CREATE TABLE t AS SELECT 1 AS a",
      "CREATE INDEX i ON t (a)",
      "CREATE TABLE t (a TEXT DEFAULT 'x)",
      "CREATE TABLE t (a TEXT DEFAULT \"x)",
      "CREATE TABLE t ([a TEXT)",
      "CREATE TABLE t (a CHECK (a > 0)",
      "CREATE TABLE IF NOT",
      "CREATE TABLE t ()",
      "CREATE TABLE t (a,)",
      "CREATE TABLE t (CONSTRAINT c CHECK (1), a)",
      "CREATE TABLE t (a) AS SELECT b",
      "CREATE TABLE t (a) ROWID(1)",
      "CREATE TABLE t (a CONSTRAINT)",
      "",
  };
  for (const char* text : texts) {
    // One test loops over many texts, so the trace names the text that failed.
    SCOPED_TRACE(text);
    EXPECT_FALSE(TableText::Read(text).has_value());
  }
}

// The words PRIMARY KEY count only outside quotes, brackets, backticks, strings and comments, in
// any letter case, whether they sit on a column or in a named table constraint.
TEST(TableText, OnlyAnUnquotedPrimaryKeyOutsideCommentsCounts) {
  struct Case {
    const char* Sql;
    bool Primary;
  };
  // The first three cases hide the words in comments, quoted names and string literals; the last
  // three set a key on a column, on the table, and through a lower-case named constraint.
  const Case cases[] = {
      {"CREATE TABLE t (a -- PRIMARY KEY\n, b /* PRIMARY KEY (a) */)", false},
      {"CREATE TABLE t (\"PRIMARY\" TEXT, [primary] TEXT, `Primary` TEXT)", false},
      {"CREATE TABLE t (a DEFAULT 'PRIMARY KEY', b CHECK (b <> 'PRIMARY'))", false},
      {"CREATE TABLE t (a INTEGER PRIMARY KEY AUTOINCREMENT)", true},
      {"CREATE TABLE t (a, b, PRIMARY KEY (a, b)) WITHOUT ROWID", true},
      {"CREATE TABLE t (a, CONSTRAINT k primary key (a))", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sql);
    std::optional<TableText> text = TableText::Read(c.Sql);
    // ASSERT ends the whole test if reading fails, so the dereference below never meets an empty
    // optional.
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->HasPrimaryKey(), c.Primary);
  }
}

// Each change and the statement that makes the table afterwards; a change
// refused leaves the text as it was.
TEST(TableText, AChangeWritesOnlyItsOwnPart) {
  // Made is compared even when Done is false, so a refused change must leave every byte of the
  // text as it was.
  struct Case {
    const char* What;
    const char* Sql;
    std::function<bool(TableText&)> Change;
    bool Done;
    const char* Made;  // the text's CreateSql("n")
  };
  // The change adds one named CHECK after the column's own definition, before any comment that
  // follows it; column names match in any case, so "check" finds "CHECK" and "A" finds a.
  const auto add = [](const char* column) {
    return [=](TableText& t) { return t.AddToColumn(column, "CONSTRAINT \"r\" CHECK (1)"); };
  };
  // Names match in any case and quoting, so "R" removes 'r'; the change is refused when only a
  // comment holds the name, when two constraints bear it, or when the constraint is no CHECK.
  const auto remove = [](const char* name) { return [=](TableText& t) { return t.RemoveCheck(name); }; };
  // In the sixth case CreateSql drops TEMP, IF NOT EXISTS, the schema and all after the semicolon,
  // yet keeps the comment and options. A removed table rule takes its comma with it; when it is
  // the last one, the comma after "b -- b\n" goes and the comment stays.
  const Case cases[] = {
      {"a rule for a column named CHECK, whose default holds a parenthesis",
       "CREATE TABLE t (\"CHECK\" TEXT DEFAULT ')', b)", add("check"), true,
       "CREATE TABLE n (\"CHECK\" TEXT DEFAULT ')' CONSTRAINT \"r\" CHECK (1), b)"},
      {"a rule for a column with a comment after it", "CREATE TABLE t (a TEXT -- the (a\n, b)", add("A"), true,
       "CREATE TABLE n (a TEXT CONSTRAINT \"r\" CHECK (1) -- the (a\n, b)"},
      {"a rule for a bracketed column with a type of its own", "CREATE TABLE t ([a b] VARCHAR(20) NOT NULL, c)",
       add("a b"), true, "CREATE TABLE n ([a b] VARCHAR(20) NOT NULL CONSTRAINT \"r\" CHECK (1), c)"},
      {"a rule for a column not there", "CREATE TABLE t (a, b)", add("c"), false, "CREATE TABLE n (a, b)"},
      {"a rule for a name that only a comment holds", "CREATE TABLE t (a /* , c */)", add("c"), false,
       "CREATE TABLE n (a /* , c */)"},
      {"a key of the table, the comment before its list and its options kept, a second statement kept out",
       "CREATE TEMP TABLE IF NOT EXISTS \"main\".t /* x */ (a, b) WITHOUT ROWID, STRICT; DROP TABLE x",
       [](TableText& t) { return t.AddToTable("PRIMARY KEY (a)"); }, true,
       "CREATE TABLE n /* x */ (a, b, PRIMARY KEY (a)) WITHOUT ROWID, STRICT"},
      {"a rule for a column of a table whose list follows its name", "CREATE TABLE [t](a)", add("a"), true,
       "CREATE TABLE n(a CONSTRAINT \"r\" CHECK (1))"},
      {"a rule for a column, the comments among and after the table's options kept",
       "CREATE TABLE t (a PRIMARY KEY, b) /* x */ WITHOUT ROWID /* y */ , STRICT -- z\n", add("b"), true,
       "CREATE TABLE n (a PRIMARY KEY, b CONSTRAINT \"r\" CHECK (1)) /* x */ WITHOUT ROWID /* y */ , STRICT -- z\n"},
      {"a rule for a column, a comment that ends the text after an option kept",
       "CREATE TABLE t (a) STRICT /* z */", add("a"), true, "CREATE TABLE n (a CONSTRAINT \"r\" CHECK (1)) STRICT /* z */"},
      {"a rule of a column taken out",
       "CREATE TABLE t (a TEXT CONSTRAINT \"jet3315:t.a\" CHECK (length(a) > 0) NOT NULL, b)", remove("jet3315:t.a"),
       true, "CREATE TABLE n (a TEXT NOT NULL, b)"},
      {"a rule of the table taken out with its comma",
       "CREATE TABLE t (a, b, CONSTRAINT [r] CHECK (a <> ')'), UNIQUE (b))", remove("r"), true,
       "CREATE TABLE n (a, b, UNIQUE (b))"},
      {"a rule of the table taken out with its comma, the last",
       "CREATE TABLE t (a, b -- b\n, CONSTRAINT 'r' CHECK (a <> ')'))", remove("R"), true,
       "CREATE TABLE n (a, b -- b\n)"},
      {"a rule of a column that only a comment names", "CREATE TABLE t (a /* CONSTRAINT r CHECK (1) */)", remove("r"),
       false, "CREATE TABLE n (a /* CONSTRAINT r CHECK (1) */)"},
      {"a rule whose name two constraints bear", "CREATE TABLE t (a CONSTRAINT r CHECK (a), b CONSTRAINT r CHECK (b))",
       remove("r"), false, "CREATE TABLE n (a CONSTRAINT r CHECK (a), b CONSTRAINT r CHECK (b))"},
      {"a constraint of that name that is no rule", "CREATE TABLE t (a CONSTRAINT r NOT NULL)", remove("r"), false,
       "CREATE TABLE n (a CONSTRAINT r NOT NULL)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    std::optional<TableText> text = TableText::Read(c.Sql);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(c.Change(*text), c.Done);
    // Every expected text begins "CREATE TABLE n", the name CreateSql is given, whatever the
    // original name and its quoting.
    EXPECT_EQ(text->CreateSql("n"), c.Made);
  }
}

// Names are compared once their quotes are taken off, in any case and whatever the quote kind; a
// doubled quote inside a name stands for one.
TEST(TableText, ConstraintNamesAreCountedAsWrittenInAnyQuotes) {
  std::optional<TableText> text = TableText::Read(
      "CREATE TABLE t (a CONSTRAINT \"jet3315:t.a\" CHECK (a <> '') CONSTRAINT [x\"y] NOT NULL, "
      "b DEFAULT 'CONSTRAINT z', CONSTRAINT `x\"Y` UNIQUE (b), CONSTRAINT \"a\"\"b\" CHECK (1))");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->ConstraintsNamed("jet3315:T.a"), 1);
  // [x"y] and `x"Y` differ only in quoting and case, so both count.
  EXPECT_EQ(text->ConstraintsNamed("x\"y"), 2);
  EXPECT_EQ(text->ConstraintsNamed("a\"b"), 1);
  // The only "CONSTRAINT z" sits inside a string default, so it is no constraint.
  EXPECT_EQ(text->ConstraintsNamed("z"), 0);
  EXPECT_TRUE(text->HasColumn("B"));
  // x"y names constraints only, never a column, while "B" finds column b in any case.
  EXPECT_FALSE(text->HasColumn("x\"y"));
}

}  // namespace
}  // namespace dao::detail
