// SPDX-License-Identifier: GPL-3.0-or-later
// Grids show a bounded start of a long cell on one line; editors, tooltips and saved results keep
// the whole value.
#include "datasets/findingswindow.h"
#include "datasets/resulttablemodel.h"
#include "tools/consolecelldelegate.h"
#include "tools/consoleresultmodel.h"
#include "widgets/gridtext.h"

#include "core/text/tis620.h"

#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Checks gridText() on its own with a table of short texts and cuts, then feeds million-character
// values through the console, data-set and findings models. The shared helpers build the long
// values, wrap them in a result set and test what a model returns for display. The console and
// data-set tests also measure the delegate's width, and read the edit or tooltip role to show that
// the shortening stays out of the stored value.
const QChar Ellipsis {0x2026};

// A long text with line breaks all through it: what a memo column or a repeat() gives.
QString longText(qsizetype size)
{
    QString text = u"สายตา\n"_s;
    text.reserve(size);
    // A pass adds three characters and can overshoot by two, so the text is trimmed to the exact
    // size afterwards.
    while (text.size() < size)
        text += u"x\nก"_s;
    return text.left(size);
}

// Builds a single row with one cell per entry, in column order. The cells are encoded to match the
// TIS-620 encoding the builder is told to expect.
Db::ResultSet oneCell(const QList<Db::Column> &columns, const QList<QString> &cells)
{
    Db::ResultSet::Builder builder(columns, Db::TextEncoding::Tis620);
    for (const QString &cell : cells) {
        const QByteArray bytes = Text::toCp874(cell);
        builder.addCell(bytes.constData(), std::size_t(bytes.size()));
    }
    return builder.finish();
}

// What the grid shows of a cell is what it paints and measures: bounded, on one line.
void verifyShownBounded(const QModelIndex &index, const QString &whole)
{
    // Use this only for values over the limit, since an ellipsis is required at the end; it is the
    // one character allowed beyond GridTextLimit. A failure here leaves the helper but not the
    // calling test.
    const QString shown = index.data(Qt::DisplayRole).toString();
    QVERIFY2(shown.size() <= GridTextLimit + 1, qPrintable(QString::number(shown.size())));
    QVERIFY(shown.endsWith(Ellipsis));
    QVERIFY(!shown.contains(u'\n') && !shown.contains(u'\r'));
    QCOMPARE(shown.chopped(1), gridText(whole).chopped(1));
}

// The width a view's delegate asks for a cell: the text it would lay out, on one line.
int delegateWidth(QTableView &view, const QModelIndex &index)
{
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.font = view.font();
    option.fontMetrics = view.fontMetrics();
    return view.itemDelegate()->sizeHint(option, index).width();
}

} // namespace

class TestGridText : public QObject
{
    Q_OBJECT

private slots:
    void shown_data();
    void shown();
    void consoleGrid();
    void dataSetGrid();
    void findingsGrid();
};

void TestGridText::shown_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString limit(GridTextLimit, u'x');
    QTest::newRow("short") << u"สมชาย ใจดี"_s << u"สมชาย ใจดี"_s;
    QTest::newRow("empty") << QString() << QString();
    // A CR LF pair becomes one space, not two, and the Unicode line separator counts as a break
    // too.
    QTest::newRow("line breaks") << u"a\nb\r\nc\rd\u2028e"_s << u"a b c d e"_s;
    QTest::newRow("at the limit") << limit << limit;
    QTest::newRow("over the limit") << limit + u"y"_s << limit + Ellipsis;
    // The first Thai consonant would just fit, but its vowel and tone mark would not. The whole
    // cluster is dropped, so the text ends one character short of the limit.
    QTest::newRow("Thai mark at the cut") << limit.chopped(1) + u"กี่ครั้ง"_s << limit.chopped(1) + Ellipsis;
    // Only the first half of the pair would fit, so neither half is kept.
    QTest::newRow("surrogate pair at the cut")
        << limit.chopped(1) + QString::fromUcs4(U"\U0001F600y") << limit.chopped(1) + Ellipsis;
    // The shorter text is the start of the longer one, so equal results show that only the start
    // matters.
    QTest::newRow("long, line breaks") << longText(100000) << gridText(longText(GridTextLimit + 10));
}

void TestGridText::shown()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(gridText(text), expected);
    // From the cell's bytes, decoding only the start, the grid shows the same.
    QCOMPARE(gridText(text.toUtf8(), Db::TextEncoding::Utf8), expected);
    // Texts that do not survive the round trip, such as the emoji, cannot be tested from these
    // bytes.
    if (Text::fromTis620(Text::toCp874(text)) == text)
        QCOMPARE(gridText(Text::toCp874(text), Db::TextEncoding::Tis620), expected);
}

void TestGridText::consoleGrid()
{
    const QString whole = longText(1'000'000);
    ConsoleResultModel model;
    model.setResult(oneCell({{.name = u"t_text"_s, .type = Db::FieldType::Text, .nativeType = 252, .size = 65535},
                                {.name = u"v"_s, .type = Db::FieldType::Text, .nativeType = 253, .size = 20}},
        {whole, u"a\nb"_s}));
    QTableView view;
    // A view does not own its delegate, so the view is made its parent to delete it.
    view.setItemDelegate(new ConsoleCellDelegate {&view});
    view.setModel(&model);
    const QModelIndex at = model.index(0, 0);
    verifyShownBounded(at, whole);
    QCOMPARE(model.index(0, 1).data().toString(), u"a b"_s);
    // The extra 100 pixels leave room for the delegate's margins, while measuring the whole text
    // would far exceed them.
    QVERIFY(delegateWidth(view, at) < view.fontMetrics().horizontalAdvance(gridText(whole)) + 100);

    // The editor, an edit and what SAVE writes keep the whole value.
    QCOMPARE(at.data(Qt::EditRole).toString(), whole);
    QStyleOptionViewItem option;
    // Declared after the view, so the editor is deleted first and the viewport does not delete it
    // again as its child.
    std::unique_ptr<QWidget> editor {view.itemDelegate()->createEditor(view.viewport(), option, at)};
    auto *memo = qobject_cast<QPlainTextEdit *>(editor.get());
    QVERIFY(memo);
    view.itemDelegate()->setEditorData(memo, at);
    QCOMPARE(memo->toPlainText().size(), whole.size());
    memo->setPlainText(memo->toPlainText() + u"!"_s);
    view.itemDelegate()->setModelData(memo, &model, at);
    // The encoding uses one byte per character, so the byte count equals the text's length plus
    // the added "!".
    QCOMPARE(model.editedResult().raw(0, 0).size(), whole.size() + 1);
    // The edit was at the far end, so the shown start is still that of the original value.
    verifyShownBounded(at, whole);
}

void TestGridText::dataSetGrid()
{
    DataSets::DataSetDefinition definition;
    definition.columns = {{.column = u"address"_s},
        {.column = u"cid"_s, .display = DataSets::Display::Masked, .mask = u"0 0000 00000 00 0"_s}};
    const QString whole = longText(1'000'000);
    const QString digits = u"1234567890123"_s + QString(1'000'000, u'9');
    ResultTableModel model(definition, DateText::Era::Buddhist);
    model.setResult(oneCell({{.name = u"address"_s}, {.name = u"cid"_s}}, {whole, digits}));
    QTableView view;
    view.setModel(&model);

    // The definition's columns start at model column 1: address is 1 and cid is 2.
    verifyShownBounded(model.index(0, 1), whole);
    // The mask spaces the first 13 digits; those beyond it follow unbroken, hence "3999".
    QVERIFY(model.index(0, 2).data().toString().startsWith(u"1 2345 67890 12 3999"_s));
    verifyShownBounded(model.index(0, 2), ResultTableModel::applyMask(definition.columns[1].mask, digits));
    QVERIFY(delegateWidth(view, model.index(0, 1)) < view.fontMetrics().horizontalAdvance(gridText(whole)) + 100);
    // The tooltip is the cell's viewer: whole.
    QCOMPARE(model.index(0, 1).data(Qt::ToolTipRole).toString(), whole);
}

void TestGridText::findingsGrid()
{
    const QString whole = longText(1'000'000);
    // The finding is handed over directly, so no check has to run; its value is shown in column 4.
    FindingsWindow window(
        {{.row = 1, .cid = u"1"_s, .column = u"address"_s, .value = whole, .rule = Check::Rule::SeparatorInValue}},
        {.rows = 1, .stoppingRows = 1});
    const QAbstractItemModel *model = window.grid()->model();
    verifyShownBounded(model->index(0, 4), whole);
    QCOMPARE(model->index(0, 0).data().toInt(), 1);
}

QTEST_MAIN(TestGridText)
#include "test_gridtext.moc"
