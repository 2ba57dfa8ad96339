// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/check/queryreads.h"

#include "core/error.h"

#include <QCoreApplication>
#include <QSet>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace Check {

namespace {

// Finds the tables and columns a query text names without parsing SQL in full: the text is cut
// into tokens, its comments dropped, and the tokens are walked once from left to right. A stack of
// parenthesis levels tells which SELECT the current token belongs to, and each SELECT gathers its
// tables and result names in a scope. Columns are only recorded during the walk and matched to
// tables after the last token, because a SELECT list stands before its FROM. A failure at any
// stage throws AppError, so no partial result is returned.
enum class Kind { Word, Literal, Number, Placeholder, Open, Close, Comma, Dot, Star, Other };

struct Token
{
    Kind kind;
    QString text;
};

// Only the sentence around it is translated; why goes in as given.
QString unreadable(const QString &why)
{
    return QCoreApplication::translate("Check", "The query's table and column names could not be read: %1.").arg(why);
}

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

std::vector<Token> tokenize(const QString &sql)
{
    std::vector<Token> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'#') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(u"*/"_s, i + 2);
            if (end < 0)
                throw AppError(unreadable(u"a comment is not closed"_s));
            i = end + 2;
        } else if (c == u'"' || c == u'\'') {
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    throw AppError(unreadable(u"a string literal is not closed"_s));
                // A backslash takes the next character with it, so an escaped quote does not end
                // the literal. As the text's last character it carries j past n, and the loop
                // throws.
                if (sql[j] == u'\\') {
                    j += 2;
                } else if (sql[j] == c) {
                    // A doubled quote stands for one inside the literal: 'it''s' is a single
                    // token.
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                    } else {
                        break;
                    }
                } else {
                    ++j;
                }
            }
            tokens.push_back({Kind::Literal, sql.mid(i, j + 1 - i)});
            i = j + 1;
        } else if (c == u'`') {
            const qsizetype end = sql.indexOf(u'`', i + 1);
            if (end < 0)
                throw AppError(unreadable(u"a quoted name is not closed"_s));
            // Stored without its backticks, so it compares equal to the same name written bare.
            tokens.push_back({Kind::Word, sql.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c == u':' && i + 1 < n && isWordStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isWordChar(sql[j]))
                ++j;
            // A kind of its own keeps the name after the colon from being taken for a column.
            tokens.push_back({Kind::Placeholder, sql.mid(i, j - i)});
            i = j;
        } else if (c.isDigit()) {
            qsizetype j = i;
            while (j < n && (sql[j].isDigit() || sql[j] == u'.'))
                ++j;
            tokens.push_back({Kind::Number, sql.mid(i, j - i)});
            i = j;
        } else if (isWordStart(c)) {
            qsizetype j = i;
            while (j < n && isWordChar(sql[j]))
                ++j;
            tokens.push_back({Kind::Word, sql.mid(i, j - i)});
            i = j;
        } else {
            // Operators come out one character at a time, "<=" as two Other tokens; that is
            // enough, since the reader only needs to see that no expression ends there.
            const Kind kind = c == u'(' ? Kind::Open
                : c == u')'             ? Kind::Close
                : c == u','             ? Kind::Comma
                : c == u'.'             ? Kind::Dot
                : c == u'*'             ? Kind::Star
                                        : Kind::Other;
            tokens.push_back({kind, QString(c)});
            ++i;
        }
    }
    return tokens;
}

// Words of SQL itself, never a table's or column's name in the program's queries.
const QSet<QString> &keywords()
{
    // Upper case throughout: callers must convert a word with toUpper() before looking it up.
    static const QSet<QString> words {u"SELECT"_s, u"FROM"_s, u"WHERE"_s, u"AND"_s, u"OR"_s, u"NOT"_s, u"IN"_s, u"IS"_s,
        u"NULL"_s, u"AS"_s, u"ON"_s, u"LEFT"_s, u"RIGHT"_s, u"INNER"_s, u"OUTER"_s, u"CROSS"_s, u"JOIN"_s,
        u"STRAIGHT_JOIN"_s, u"GROUP"_s, u"BY"_s, u"ORDER"_s, u"ASC"_s, u"DESC"_s, u"LIMIT"_s, u"OFFSET"_s, u"UNION"_s,
        u"ALL"_s, u"DISTINCT"_s, u"CASE"_s, u"WHEN"_s, u"THEN"_s, u"ELSE"_s, u"END"_s, u"BETWEEN"_s, u"LIKE"_s,
        u"EXISTS"_s, u"HAVING"_s, u"USING"_s, u"YEAR"_s, u"MONTH"_s, u"DAY"_s, u"INTERVAL"_s, u"TRUE"_s, u"FALSE"_s,
        u"DIV"_s, u"MOD"_s, u"XOR"_s, u"REGEXP"_s, u"ANY"_s, u"SOME"_s, u"WITH"_s, u"ROLLUP"_s, u"NATURAL"_s};
    return words;
}

// Keywords that may stand before a parenthesis without calling a function: "IN (", "JOIN (SELECT".
const QSet<QString> &structuralWords()
{
    // LEFT, RIGHT, YEAR and MOD are left out although they are keywords, so that word() can take
    // "LEFT(hn, 2)" for a function call.
    static const QSet<QString> words {u"SELECT"_s, u"FROM"_s, u"WHERE"_s, u"AND"_s, u"OR"_s, u"NOT"_s, u"IN"_s, u"IS"_s,
        u"AS"_s, u"ON"_s, u"JOIN"_s, u"BY"_s, u"UNION"_s, u"ALL"_s, u"DISTINCT"_s, u"CASE"_s, u"WHEN"_s, u"THEN"_s,
        u"ELSE"_s, u"BETWEEN"_s, u"LIKE"_s, u"EXISTS"_s, u"HAVING"_s, u"USING"_s, u"ANY"_s, u"SOME"_s};
    return words;
}

// Words after which a FROM clause's table list has ended.
const QSet<QString> &clauseEnds()
{
    // Without these, the comma in "ORDER BY a, b" would make b a table. ON and USING end the list
    // only until the next JOIN opens it again.
    static const QSet<QString> words {
        u"WHERE"_s, u"GROUP"_s, u"ORDER"_s, u"HAVING"_s, u"LIMIT"_s, u"UNION"_s, u"ON"_s, u"USING"_s};
    return words;
}

struct TableRef
{
    QString name; ///< empty for a derived table
    // Empty when the query gives none; findQualifier() then matches the name instead.
    QString alias;
};

// What one SELECT names. Scopes refer to each other by index, because m_scopes grows during the
// walk and pointers into it would not last.
struct Scope
{
    // The enclosing SELECT's index, -1 for the outermost. It is smaller than the scope's own
    // index, so a walk along the parents ends.
    int parent = -1;
    bool hasSelect = false;
    QList<TableRef> tables;
    QSet<QString> resultNames; ///< upper case
};

// A column as written, kept with its scope until resolve() can look at that scope's full table
// list.
struct ColumnUse
{
    int scope;
    QString qualifier;
    QString column;
};

// One level of parentheses (or the whole text): the SELECT it belongs to and where in it the
// reading stands.
struct Level
{
    // Shared with the level outside unless the parenthesis opened a SELECT, so columns in "(a +
    // b)" or a function's arguments count for the surrounding SELECT.
    int scope;
    bool select; ///< the parenthesis opened a SELECT of its own
    bool openedForTable; ///< ... in a FROM clause, so a derived table's alias follows its ")"
    bool inFrom = false;
    // Set where the next word must be a table: after FROM, JOIN or a comma of the table list.
    bool expectTable = false;
};

class Reader
{
public:
    explicit Reader(const QString &sql)
        : m_tokens {tokenize(sql)}
    {
    }

    QueryReads read()
    {
        // Scope 0 and the bottom level must exist before the first step(), since level() and
        // scope() take the last level without checking for one.
        m_scopes.push_back({});
        m_levels.push_back({.scope = 0, .select = false, .openedForTable = false});
        while (m_at < m_tokens.size())
            step();
        if (m_levels.size() != 1)
            throw AppError(unreadable(u"a parenthesis is not closed"_s));
        return resolve();
    }

private:
    const Token *peek(std::size_t ahead = 0) const
    {
        return m_at + ahead < m_tokens.size() ? &m_tokens[m_at + ahead] : nullptr;
    }
    // Empty for the end of the text and for tokens that are no words, so the literal 'AS' is never
    // mistaken for the keyword.
    static QString upper(const Token *t) { return t && t->kind == Kind::Word ? t->text.toUpper() : QString(); }
    Level &level() { return m_levels.back(); }
    Scope &scope() { return m_scopes[std::size_t(level().scope)]; }

    // Ends an expression, so that a word right after it is the name the SELECT gives it.
    bool endsExpression(const Token *t) const
    {
        if (!t)
            return false;
        switch (t->kind) {
        case Kind::Literal:
        case Kind::Number:
        case Kind::Placeholder:
        case Kind::Close:
            return true;
        case Kind::Word:
            // END is the one keyword let through, for "CASE ... END name".
            return !keywords().contains(t->text.toUpper()) || t->text.toUpper() == u"END"_s;
        default:
            return false;
        }
    }

    // After a table (or a derived table's ")"): an alias, with or without AS.
    std::optional<QString> readAlias()
    {
        const Token *next = peek();
        if (upper(next) == u"AS"_s) {
            const Token *name = peek(1);
            if (!name || name->kind != Kind::Word)
                throw AppError(unreadable(u"AS is followed by no name"_s));
            m_at += 2;
            return name->text;
        }
        // The keyword test leaves LEFT in "patient LEFT JOIN visit" to be read as a keyword, not
        // as patient's alias.
        if (next && next->kind == Kind::Word && !keywords().contains(next->text.toUpper())) {
            ++m_at;
            return next->text;
        }
        return std::nullopt;
    }

    void step()
    {
        const Token &t = m_tokens[m_at];
        const Token *previous = m_at > 0 ? &m_tokens[m_at - 1] : nullptr;
        // Moved on before the token is handled, so peek() in the handlers gives the token after t.
        ++m_at;
        switch (t.kind) {
        case Kind::Open: {
            const bool select = upper(peek()) == u"SELECT"_s;
            const bool forTable = level().expectTable;
            int child = level().scope;
            if (select) {
                m_scopes.push_back({.parent = level().scope});
                child = int(m_scopes.size() - 1);
            }
            // Cleared on the outer level before the push: the parenthesis takes the table's place,
            // and the new level starts with a state of its own.
            level().expectTable = false;
            m_levels.push_back({.scope = child, .select = select, .openedForTable = forTable && select});
            return;
        }
        case Kind::Close: {
            if (m_levels.size() == 1)
                throw AppError(unreadable(u"a parenthesis closes that was not opened"_s));
            // Copied, because pop_back() destroys the level; after it, scope() is the enclosing
            // SELECT, which is where the derived table belongs.
            const Level closed = m_levels.back();
            m_levels.pop_back();
            if (closed.openedForTable)
                scope().tables.append({QString(), readAlias().value_or(QString())});
            return;
        }
        case Kind::Comma:
            // Only a comma on the FROM's own level counts. One inside parentheses meets a level
            // whose inFrom starts out false.
            if (level().inFrom)
                level().expectTable = true;
            return;
        case Kind::Word:
            word(t, previous);
            return;
        default:
            return;
        }
    }

    // Sorts a word by what stands around it, and the order of the tests matters. In "SELECT p.hn,
    // COUNT(*) n FROM patient p WHERE vn = :v", hn is recorded with qualifier p, COUNT is passed
    // over as a function, n follows ")" and becomes a result name, patient is a table with alias
    // p, and vn is recorded without a qualifier.
    void word(const Token &t, const Token *previous)
    {
        const QString key = t.text.toUpper();
        const Token *next = peek();
        if (structuralWords().contains(key) || (keywords().contains(key) && !(next && next->kind == Kind::Open))) {
            keyword(key);
            return;
        }
        if (level().expectTable) {
            level().expectTable = false;
            const std::optional<QString> alias = readAlias();
            scope().tables.append({t.text, alias.value_or(QString())});
            if (!m_tableOrder.contains(t.text))
                m_tableOrder.append(t.text);
            return;
        }
        if (next && next->kind == Kind::Open)
            return; // a function
        if (next && next->kind == Kind::Dot) {
            const Token *column = peek(1);
            // Steps over the dot and the column, so the column is not read again as an unqualified
            // name. "p.*" records nothing.
            m_at += 2;
            if (column && column->kind == Kind::Word)
                m_uses.push_back({level().scope, t.text, column->text});
            else if (!column || column->kind != Kind::Star)
                throw AppError(unreadable(u"%1. is followed by no column"_s.arg(t.text)));
            return;
        }
        // Two operands in a row cannot be one expression, so the second is a name: in "price * qty
        // total", qty follows an operator and is a column, total follows qty and is a result name.
        if (upper(previous) == u"AS"_s || endsExpression(previous)) {
            scope().resultNames.insert(key);
            return;
        }
        m_uses.push_back({level().scope, QString(), t.text});
    }

    void keyword(const QString &key)
    {
        if (key == u"SELECT"_s) {
            // A parenthesised SELECT arrives here with the fresh scope step() made for it; a scope
            // that already has its SELECT means a second one on the same level.
            if (scope().hasSelect) {
                // The next SELECT of a UNION: a scope of its own beside the one before.
                m_scopes.push_back({.parent = scope().parent});
                level().scope = int(m_scopes.size() - 1);
            }
            scope().hasSelect = true;
            level().inFrom = false;
            level().expectTable = false;
        } else if (key == u"FROM"_s) {
            level().inFrom = true;
            level().expectTable = true;
        } else if (key == u"JOIN"_s || key == u"STRAIGHT_JOIN"_s) {
            level().inFrom = true;
            level().expectTable = true;
        } else if (clauseEnds().contains(key)) {
            level().inFrom = false;
            level().expectTable = false;
        } else if (key == u"AS"_s) {
            const Token *name = peek();
            // Consumes the name, so that word() does not see it as a column. Table aliases do not
            // come this way, as readAlias() has already taken their AS.
            if (name && name->kind == Kind::Word) {
                scope().resultNames.insert(name->text.toUpper());
                ++m_at;
            }
        }
    }

    // The table a qualifier names, from the scope outwards; nullptr for a derived table.
    const TableRef *findQualifier(int scopeIndex, const QString &qualifier, bool &found) const
    {
        // The innermost match wins, so a subquery's alias hides the same alias further out. A
        // table with an alias answers to the alias alone.
        for (int s = scopeIndex; s >= 0; s = m_scopes[std::size_t(s)].parent) {
            for (const TableRef &table : m_scopes[std::size_t(s)].tables) {
                const QString &name = table.alias.isEmpty() ? table.name : table.alias;
                if (name.compare(qualifier, Qt::CaseInsensitive) == 0) {
                    // found tells the two null results apart: a derived table, whose columns are
                    // skipped, and an unknown qualifier, which resolve() rejects.
                    found = true;
                    return table.name.isEmpty() ? nullptr : &table;
                }
            }
        }
        found = false;
        return nullptr;
    }

    QueryReads resolve() const
    {
        QueryReads reads;
        reads.tables = m_tableOrder;
        const auto add = [&reads](const ReadColumn &column) {
            const bool known = std::any_of(reads.columns.cbegin(), reads.columns.cend(), [&](const ReadColumn &c) {
                // The first spelling of a column is kept: "HN" after "hn" from the same tables
                // adds nothing.
                return c.tables == column.tables && c.column.compare(column.column, Qt::CaseInsensitive) == 0;
            });
            if (!known)
                reads.columns.append(column);
        };
        for (const ColumnUse &use : m_uses) {
            const Scope &scope = m_scopes[std::size_t(use.scope)];
            if (!use.qualifier.isEmpty()) {
                bool found = false;
                const TableRef *table = findQualifier(use.scope, use.qualifier, found);
                if (!found)
                    throw AppError(unreadable(u"%1.%2 names no table of the query"_s.arg(use.qualifier, use.column)));
                if (table)
                    add({{table->name}, use.column});
                continue;
            }
            // A name of the SELECT's own results, or of a derived table's: not the back end's.
            if (scope.resultNames.contains(use.column.toUpper()))
                continue;
            const bool derived = std::any_of(
                scope.tables.cbegin(), scope.tables.cend(), [](const TableRef &t) { return t.name.isEmpty(); });
            // With a derived table in the FROM, a bare name might come from it, so it is not put
            // down to the real tables beside it.
            if (derived || scope.tables.isEmpty())
                continue;
            QStringList tables;
            for (const TableRef &table : scope.tables)
                tables.append(table.name);
            add({tables, use.column});
        }
        return reads;
    }

    // Unchanged after construction, so the pointers and references to tokens used while stepping
    // stay valid.
    std::vector<Token> m_tokens;
    std::size_t m_at = 0;
    // Only ever appended to, so the indexes held by levels, uses and parents keep their meaning.
    std::vector<Scope> m_scopes;
    std::vector<Level> m_levels;
    std::vector<ColumnUse> m_uses;
    QStringList m_tableOrder;
};

} // namespace

QueryReads readQuery(const QString &sql)
{
    // One Reader for each text: read() uses up its position and fills its scopes.
    return Reader(sql).read();
}

} // namespace Check
