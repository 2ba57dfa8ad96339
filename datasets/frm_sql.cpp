// SPDX-License-Identifier: GPL-3.0-or-later
#include "datasets/frm_sql.h"

#include "datasets/titlestrip.h"

#include "core/config/programfiles.h"
#include "core/error.h"
#include "core/files/textfile.h"
#include "core/messages.h"
#include "widgets/screenfit.h"
#include "widgets/waithelper.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Shows a text read-only in a modal dialog, with a button that copies the whole of it. showFile is
// the complete path: it reads the file first, and only then builds the viewer, fills it and runs
// it until it is closed. When shown, the dialog is fitted to the screen and the text gets the
// focus, ready for selecting by keys.
TFrm_SQL::TFrm_SQL(QWidget *parent)
    : QDialog {parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint}
    , m_text {new QPlainTextEdit}
{
    setObjectName(u"Frm_SQL"_s);
    setWindowTitle(u"SQL"_s);
    setModal(true);
    resize(640, 480);

    auto *title = new TitleStrip {u" :: คำสั่ง SQL"_s};
    auto *copy = new QPushButton {u"คัดลอก"_s};
    copy->setObjectName(u"copyButton"_s);
    connect(copy, &QPushButton::clicked, this, &TFrm_SQL::copyText);
    title->addTrailing(copy);

    auto *frame = new QGroupBox {u"SQL"_s};
    frame->setObjectName(u"sqlFrame"_s);
    m_text->setObjectName(u"sqlText"_s);
    m_text->setReadOnly(true);
    // Read-only text still takes the keyboard focus, so it can be selected and copied by keys.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *frameLayout = new QVBoxLayout {frame};
    frameLayout->addWidget(m_text);

    auto *close = new QPushButton {u"ปิด"_s};
    close->setObjectName(u"closeButton"_s);
    close->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Buttons in a QDialog are auto-default unless told otherwise, which would let Enter press
    // this one and close the viewer.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout {this};
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(title);
    layout->addWidget(frame, 1);
    layout->addWidget(close);
}

void TFrm_SQL::setText(const QString &text)
{
    m_text->setPlainText(text);
}

QString TFrm_SQL::text() const
{
    return m_text->toPlainText();
}

// Copying takes just the selection, so everything is selected first; this replaces what the user
// had selected. The focus moves to the text, which leaves the selection visibly active.
void TFrm_SQL::copyText()
{
    m_text->selectAll();
    m_text->setFocus();
    m_text->copy();
}

void TFrm_SQL::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the window that opened it (the data-set window fills the main window), and no
    // larger than the screen leaves it, so that "ปิด" at its foot stays in sight.
    if (const QWidget *opener = parentWidget())
        ScreenFit::fitAndCentre(this, size(), opener->window()->frameGeometry().center());
    m_text->setFocus();
}

bool TFrm_SQL::showFile(QWidget *parent, const QString &relativePath)
{
    const std::optional<QString> text
        = Wait::attemptHere([&] { return Files::readTextFile(ProgramFiles::path(relativePath)); });
    // Tests whether reading succeeded, not whether there is text: an empty file still opens an
    // empty viewer.
    if (!text)
        return false;
    // The viewer can live on the stack because exec returns only once it is closed.
    TFrm_SQL viewer(parent);
    viewer.setText(*text);
    viewer.exec();
    return true;
}
