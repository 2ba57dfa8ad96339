// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/delivery/monthdelivery.h"

#include "core/datasets/catalogue.h"

#include "core/datasets/sqltemplate.h"
#include "core/db/connection.h"
#include "core/db/readahead.h"
#include "core/error.h"
#include "core/export/sightaratextwriter.h"
#include "core/files/atomicfile.h"
#include "core/platform/platform.h"
#include "core/worktoken.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include <optional>

using namespace Qt::StringLiterals;

namespace Delivery {

namespace {

using DataSets::DataSetId;

// How often a delivery reports its progress and looks for a cancel, in rows.
constexpr qint64 ProgressEvery = 4096;

QString titleOf(DataSetId id)
{
    return DataSets::catalogueEntry(id).shortTitle;
}

// A part of a folder name made of outside text (a school's key or name): no separator, control or
// reserved character, no "..".
QString folderPart(const QString &text)
{
    static const QString Reserved = u"<>:\"/\\|?*"_s;
    QString part;
    part.reserve(text.size());
    for (const QChar c : text) {
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0);
        part.append(control || Reserved.contains(c) ? u'_' : c);
    }
    while (part.contains(u".."_s))
        part.replace(u".."_s, u"_"_s);
    return part.simplified();
}

// The two text exports write the same bytes from the same rows.
bool sameFile(const DataSets::TextExport &a, const DataSets::TextExport &b)
{
    if (a.source != b.source || a.fields.size() != b.fields.size())
        return false;
    for (qsizetype i = 0; i < a.fields.size(); ++i) {
        const DataSets::Field &x = a.fields[i], &y = b.fields[i];
        if (x.header != y.header || x.column != y.column || x.kind != y.kind)
            return false;
    }
    return true;
}

// Thrown from the rows a writer reads once a finding stops the delivery: the file being written
// is given up (the writer's atomic file goes) and the rows are only checked from then on.
struct StopWriting
{
};

// The rows of one query as the writer takes them: each row is checked (the data-set windows' data
// check) and counted into the summary before the writer sees it.
class CheckedRows final : public Db::RowSource
{
public:
    CheckedRows(Db::RowSource &source, const Check::Scope &scope, QList<Check::Finding> &findings,
        SummaryBuilder &summary, bool &stopped, const std::function<void(qint64)> &progress, WorkToken *token)
        : m_source {source}
        , m_checker {source, scope}
        , m_findings {findings}
        , m_summary {summary}
        , m_stopped {stopped}
        , m_progress {progress}
        , m_token {token}
        , m_unitColumn {source.columnIndex(scope.definition->unitCodeColumn)}
        , m_found {[this](const Check::Finding &f) { m_findings.append(f); }}
    {
    }

    const QList<Db::Column> &columns() const override { return m_source.columns(); }
    Db::TextEncoding encoding() const override { return m_source.encoding(); }
    bool isNull(int column) const override { return m_source.isNull(column); }
    QByteArrayView raw(int column) const override { return m_source.raw(column); }
    bool next() override
    {
        if (!m_source.next())
            return false;
        ++m_rows;
        if (m_rows == 1 && m_unitColumn >= 0)
            m_unitCode = m_source.text(m_unitColumn);
        if (m_checker.check(m_source, m_found))
            m_stopped = true;
        m_summary.row(m_source);
        if (m_rows % ProgressEvery == 0) {
            if (m_token)
                m_token->throwIfCancelled();
            if (m_progress)
                m_progress(m_rows);
        }
        if (m_stopped && m_writing) {
            m_writing = false;
            throw StopWriting {};
        }
        return true;
    }

    /// Reads the rest of the rows, checking and counting them, for no file.
    void drain()
    {
        m_writing = false;
        while (next()) { }
    }

    const Check::Summary &checked() const { return m_checker.summary(); }
    qint64 rows() const { return m_rows; }
    const QString &unitCode() const { return m_unitCode; }

private:
    Db::RowSource &m_source;
    Check::RowChecker m_checker;
    QList<Check::Finding> &m_findings;
    SummaryBuilder &m_summary;
    bool &m_stopped;
    std::function<void(qint64)> m_progress;
    WorkToken *m_token;
    int m_unitColumn;
    std::function<void(const Check::Finding &)> m_found; // made once, not for every row
    qint64 m_rows = 0;
    QString m_unitCode;
    bool m_writing = true;
};

// The folder a delivery writes its files into before they go to their places: inside the
// delivery folder (so that moving them out is a rename on one file system), hidden, its files
// named 1, 2, ... A stop request removes it with its files; destroyed, it goes with what it holds.
class Staging
{
public:
    explicit Staging(const QString &folder)
        : m_dir {folder + u"/.ocumara-delivery-XXXXXX"_s}
    {
        if (!m_dir.isValid())
            throw AppError(QCoreApplication::translate(
                "Delivery", "The folder \"%1\" cannot take the delivery's files (%2); no file was written.")
                               .arg(QDir::toNativeSeparators(folder), m_dir.errorString()));
        Platform::registerStagingFolder(m_dir.path());
    }
    ~Staging() { Platform::forgetStagingFolder(m_placed); }
    Staging(const Staging &) = delete;
    Staging &operator=(const Staging &) = delete;

    /// The number of a new staged file, counted for a stop request before it is written.
    int newFile()
    {
        ++m_count;
        Platform::setStagedFileCount(m_count);
        return m_count;
    }
    QString path(int n) const { return m_dir.path() + u'/' + QString::number(n); }
    /// Where a file it replaces waits until every file is in place.
    QString asidePath(int n) const { return m_dir.path() + u"/replaced-"_s + QString::number(n); }
    void setPlaced() { m_placed = true; }

private:
    QTemporaryDir m_dir;
    int m_count = 0;
    bool m_placed = false;
};

// A stop request waits while the files are put in place, so that they are put there whole.
class HeldStops
{
public:
    HeldStops() { Platform::holdStopRequests(); }
    ~HeldStops() { Platform::releaseStopRequests(); }
    HeldStops(const HeldStops &) = delete;
    HeldStops &operator=(const HeldStops &) = delete;
};

struct StagedFile
{
    int item = 0;
    int staged = 0; // its number in the staging folder
    QString relativePath;
    qint64 rows = 0;
    qint64 warnings = 0;
};

// Puts the staged files in their places in folder, replacing files of the same names. A file
// replaced waits aside until every file is in place; when one cannot be moved, the files moved so
// far go back, the replaced files are put back and the folders made are removed, and AppError says
// which file failed.
QList<DeliveredFile> placeFiles(const Staging &staging, const QString &folder, const QList<StagedFile> &files)
{
    struct Move
    {
        QString staged;
        QString target;
        QString aside; // empty when nothing was replaced
        bool moved = false;
    };
    QList<Move> moves;
    QStringList madeFolders;
    QList<DeliveredFile> delivered;
    const auto undo = [&] {
        for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
            if (it->moved)
                Platform::replaceFile(it->target, it->staged);
            if (!it->aside.isEmpty())
                Platform::replaceFile(it->aside, it->target);
        }
        for (auto it = madeFolders.crbegin(); it != madeFolders.crend(); ++it)
            QDir().rmdir(*it);
    };
    const auto fail = [&](const QString &target, const QString &reason) {
        undo();
        throw AppError(QCoreApplication::translate("Delivery",
            "\"%1\" could not be put in its place (%2); the folder was left as it was and no file was written.")
                           .arg(QDir::toNativeSeparators(target), reason));
    };
    for (const StagedFile &file : files) {
        Move move {staging.path(file.staged), folder + u'/' + file.relativePath, {}, false};
        // The sub-folders, made where missing.
        const QString sub = QFileInfo(file.relativePath).path();
        if (sub != u"."_s) {
            QString path = folder;
            for (const QString &part : sub.split(u'/')) {
                path += u'/' + part;
                if (QFileInfo(path).isDir())
                    continue;
                if (!QDir().mkdir(path))
                    fail(move.target, QCoreApplication::translate("Delivery", "the folder cannot be made"));
                madeFolders.append(path);
            }
        }
        const qint64 bytes = QFileInfo(move.staged).size();
        const QFileInfo existing(move.target);
        // A folder of the file's name is the user's, never replaced.
        if (existing.isDir() && !existing.isSymLink())
            fail(move.target, QCoreApplication::translate("Delivery", "a folder of that name is there"));
        if (existing.exists() || existing.isSymLink()) {
            const QString aside = staging.asidePath(file.staged);
            if (const QString reason = Platform::replaceFile(move.target, aside); !reason.isEmpty())
                fail(move.target, reason);
            move.aside = aside;
        }
        moves.append(move);
        if (const QString reason = Platform::replaceFile(move.staged, move.target); !reason.isEmpty())
            fail(move.target, reason);
        moves.last().moved = true;
        delivered.append({.item = file.item,
            .path = move.target,
            .relativePath = file.relativePath,
            .rows = file.rows,
            .findings = file.warnings,
            .bytes = bytes});
    }
    return delivered;
}

} // namespace

const QList<DataSets::DataSetId> &deliveredDataSets()
{
    static const QList<DataSets::DataSetId> Delivered = [] {
        QList<DataSets::DataSetId> ids;
        for (const DataSets::CatalogueEntry &entry : DataSets::catalogue()) {
            if (entry.deliveredMonthly)
                ids.append(entry.id);
        }
        return ids;
    }();
    return Delivered;
}

Period previousMonth(const QDate &today)
{
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    return {first, first.addDays(first.daysInMonth() - 1)};
}

QString examinationFolder(const QString &schoolKey, const QString &schoolName, const QString &classKey,
    const QString &className, const QString &villageKey)
{
    QString keys = villageKey.isEmpty() ? QString() : villageKey + u'_';
    keys += schoolKey + u'_' + classKey;
    QString name = folderPart(keys + u' ' + schoolName + u' ' + className).left(100);
    // Windows drops trailing dots and blanks from a folder's name.
    while (!name.isEmpty() && (name.endsWith(u'.') || name.endsWith(u' ')))
        name.chop(1);
    if (name.isEmpty())
        name = u"_"_s;
    return u"pcu/"_s + name;
}

Plan planDelivery(Backend backend, const QDate &from, const QDate &to, Db::Connection &connection, WorkToken *token)
{
    if (!from.isValid() || !to.isValid() || from > to)
        throw AppError(QCoreApplication::translate("Delivery", "The period runs from %1 to %2: it has no days.")
                           .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)));
    Plan plan {.backend = backend, .from = from, .to = to, .items = {}};
    for (const DataSetId id : deliveredDataSets()) {
        const DataSets::DataSetDefinition definition = DataSets::definition(id, backend);
        PlanItem item {.dataSet = id, .filters = {}, .textExports = {}, .subFolder = {}, .title = titleOf(id)};
        for (int i = 0; i < definition.textExports.size(); ++i)
            item.textExports.append(i);
        if (definition.dateRange) {
            item.filters.from = from;
            item.filters.to = to;
        }
        if (id != DataSetId::Pcu) {
            plan.items.append(item);
            continue;
        }
        // One file per school and class with examinations in the period.
        const QString sql
            = DataSets::fillSql(DataSets::loadSql(DataSets::sqlResource(backend, u"pcu_examined_classes"_s)),
                {{u"date_from"_s, from}, {u"date_to"_s, to}},
                [&connection](const QString &text) { return connection.escape(text); });
        std::optional<Db::StopOnCancel> stop;
        if (token)
            stop.emplace(*token, connection);
        const Db::ResultSet classes = connection.readAgainIfLost([&] { return connection.query(sql); });
        stop.reset();
        if (token)
            token->throwIfCancelled();
        const bool village = definition.pickers.village;
        const int villageColumn = village ? classes.requireColumn(u"village"_s) : -1;
        const int schoolColumn = classes.requireColumn(u"school"_s);
        const int classColumn = classes.requireColumn(u"class"_s);
        const int schoolName = classes.requireColumn(u"school_name"_s);
        const int className = classes.requireColumn(u"class_name"_s);
        QSet<QString> folders;
        for (qsizetype row = 0; row < classes.rowCount(); ++row) {
            PlanItem pupils = item;
            if (village)
                pupils.filters.village = classes.text(row, villageColumn);
            pupils.filters.school = classes.text(row, schoolColumn);
            pupils.filters.schoolClass = classes.text(row, classColumn);
            pupils.schoolName = classes.text(row, schoolName);
            pupils.className = classes.text(row, className);
            pupils.title = QString(pupils.schoolName + u' ' + pupils.className).trimmed();
            QString folder = examinationFolder(pupils.filters.school, pupils.schoolName, pupils.filters.schoolClass,
                pupils.className, pupils.filters.village);
            // Keys that differ only in characters a folder name cannot hold.
            for (int n = 2; folders.contains(folder.toCaseFolded()); ++n)
                folder = examinationFolder(pupils.filters.school, pupils.schoolName, pupils.filters.schoolClass,
                             pupils.className, pupils.filters.village)
                    + u" ("_s + QString::number(n) + u')';
            folders.insert(folder.toCaseFolded());
            pupils.subFolder = folder;
            plan.items.append(pupils);
        }
    }
    return plan;
}

qint64 Result::stoppingRows() const
{
    qint64 rows = 0;
    for (const ItemCheck &check : checks)
        rows += check.summary.stoppingRows;
    return rows;
}

qint64 Result::warnings() const
{
    qint64 warnings = 0;
    for (const ItemCheck &check : checks)
        warnings += check.summary.warnings;
    return warnings;
}

// Writes the item's text files from rows into the staging folder: its first file as the rows
// are read, and its other text files (the population's .csv) as a copy when they hold the same
// bytes, or from their own query. The files staged, named as the data set's window names them.
// Throws StopWriting once a finding stops the delivery.
QList<StagedFile> stageFiles(Staging &staging, Db::RowSource &rows, int i, const PlanItem &item,
    const DataSets::DataSetDefinition &definition, const DataSets::TextExport &first, Db::Connection &connection)
{
    QString unitCode;
    const int number = staging.newFile();
    const QString path = staging.path(number);
    const Export::TextExportResult written = Export::writeSightaraTextTo(
        rows,
        [&](const QString &code) {
            unitCode = code;
            return path;
        },
        first, definition.unitCodeColumn);
    const auto relative = [&](const DataSets::TextExport &text) {
        const QString name = text.fileName(unitCode);
        return item.subFolder.isEmpty() ? name : item.subFolder + u'/' + name;
    };
    QList<StagedFile> files {{i, number, relative(first), written.rows, 0}};
    // The data set's other text files of the same rows (the population's .csv).
    for (qsizetype k = 1; k < item.textExports.size(); ++k) {
        const DataSets::TextExport &other = definition.textExports.at(item.textExports[k]);
        const int otherNumber = staging.newFile();
        const QString otherPath = staging.path(otherNumber);
        if (sameFile(first, other)) {
            Files::copyFile(path, otherPath);
        } else {
            Db::RowCursor again = DataSets::openQuery(definition, other.source, item.filters, connection);
            Db::ReadAheadRows aheadAgain(again);
            Export::writeSightaraTextTo(
                aheadAgain, [&](const QString &) { return otherPath; }, other, definition.unitCodeColumn);
        }
        files.append({i, otherNumber, relative(other), written.rows, 0});
    }
    return files;
}

Result runDelivery(const Plan &plan, const QString &folder, Db::Connection &connection, const RunOptions &options)
{
    Result result;
    result.plan = plan;
    WorkToken *token = options.token;
    std::optional<Staging> staging;
    if (options.write) {
        Export::checkExportFolder(folder);
        staging.emplace(folder);
    }
    SummaryBuilder summary(plan.backend, plan.from, plan.to);
    bool stopped = false;
    bool unitCodeSet = false;
    QList<StagedFile> staged;
    const auto report = [&](Progress::Stage stage, int item, qint64 rows) {
        if (options.progress)
            options.progress({.stage = stage,
                .item = item,
                .items = int(plan.items.size()),
                .title = item < plan.items.size() ? plan.items[item].title : QString(),
                .rows = rows});
    };
    // Each data set's definition once, however many classes it has.
    QMap<DataSetId, DataSets::DataSetDefinition> definitions;
    try {
        for (int i = 0; i < plan.items.size(); ++i) {
            const PlanItem &item = plan.items[i];
            if (!definitions.contains(item.dataSet))
                definitions.insert(item.dataSet, DataSets::definition(item.dataSet, plan.backend));
            const DataSets::DataSetDefinition &definition = definitions[item.dataSet];
            const DataSets::TextExport &first = definition.textExports.at(item.textExports.value(0));
            report(Progress::Stage::Reading, i, 0);
            if (token)
                token->throwIfCancelled();
            std::optional<Db::StopOnCancel> stop;
            if (token)
                stop.emplace(*token, connection);
            Db::RowCursor cursor = DataSets::openQuery(definition, first.source, item.filters, connection);
            Db::ReadAheadRows ahead(cursor);
            ItemCheck check;
            const Check::Scope scope {.definition = &definition, .text = &first, .today = options.today};
            summary.begin(item.dataSet, ahead, item.schoolName, item.className);
            CheckedRows rows(
                ahead, scope, check.findings, summary, stopped,
                [&](qint64 done) { report(Progress::Stage::Reading, i, done); }, token);
            if (staging && !stopped) {
                try {
                    staged.append(stageFiles(*staging, rows, i, item, definition, first, connection));
                } catch (const StopWriting &) {
                    // The rest of the rows are checked and counted below.
                }
            }
            rows.drain();
            stop.reset();
            if (!unitCodeSet && rows.rows() > 0) {
                summary.setUnitCode(rows.unitCode());
                unitCodeSet = true;
            }
            check.summary = rows.checked();
            for (StagedFile &file : staged) {
                if (file.item == i)
                    file.warnings = check.summary.warnings;
            }
            result.checks.append(std::move(check));
            report(Progress::Stage::Reading, i, rows.rows());
        }
    } catch (const AppError &) {
        // A statement ended by a cancel fails as the connection saw it; the cancel is what happened.
        if (token && token->isCancelled())
            throw Cancelled();
        throw;
    }
    result.summary = summary.finish();
    if (staging && !stopped) {
        report(Progress::Stage::Writing, int(plan.items.size()), 0);
        if (token)
            token->throwIfCancelled();
        // Placed whole: a stop request waits until the files are in place and the staging folder,
        // with the files they replaced, is gone.
        const HeldStops held;
        result.files = placeFiles(*staging, folder, staged);
        staging->setPlaced();
        staging.reset();
        result.written = true;
    }
    staging.reset();
    report(Progress::Stage::Done, int(plan.items.size()), 0);
    return result;
}

} // namespace Delivery
