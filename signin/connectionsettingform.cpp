// SPDX-License-Identifier: GPL-3.0-or-later
#include "signin/connectionsettingform.h"

#include "core/db/connectionsettings.h"
#include "core/db/hosxpdm.h"
#include "core/error.h"
#include "core/messages.h"
#include "signin/databasecheckdialog.h"
#include "widgets/waithelper.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// What a title bar holds beside its caption: the icon, the buttons, the margins.
constexpr int TitleBarExtras = 160;

// Makes a single-line box owned by parent; the object name lets code outside the class find the
// box with findChild(). The text may stay empty here because fill() sets the boxes' contents once
// all of them exist.
QLineEdit *box(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

// Builds the whole window and then connects its buttons. With CustomizeWindowHint only the hints
// listed apply, so the title bar has a caption but no close button of its own. The module is kept
// by reference and has to outlive the window.
TConnectionSettingForm::TConnectionSettingForm(THOSxPDM &module, const QString &initialPassword, QWidget *parent)
    : QDialog {parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint}
    , m_module {module}
{
    setObjectName(u"ConnectionSettingForm"_s);
    setWindowTitle(u"Connection Setting"_s);
    setModal(true);

    auto *header = new QLabel(u"Database Connection"_s, this);
    QFont headerFont = header->font();
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.4);
    headerFont.setBold(true);
    header->setFont(headerFont);

    auto *pages = new QTabWidget(this);
    // The pages' names stay whole: the window is made wide enough for them instead.
    pages->setElideMode(Qt::ElideNone);
    // Without scroll buttons the tab bar's minimum width has to cover all the tabs, and through
    // the layout that width reaches the minimum computed at the end of the constructor.
    pages->setUsesScrollButtons(false);

    auto *mysqlPage = new QWidget(pages);
    auto *mysqlGroup = new QGroupBox(u"กำหนดค่าฐานข้อมูล HIS MySQL"_s, mysqlPage);
    m_host = box(mysqlGroup, u"host"_s);
    m_db = box(mysqlGroup, u"db"_s);
    m_user = box(mysqlGroup, u"user"_s);
    m_password = box(mysqlGroup, u"password"_s);
    m_password->setEchoMode(QLineEdit::Password);
    // The port box takes any text; what is not a whole number is saved as 0.
    m_port = box(mysqlGroup, u"port"_s);
    // Needs all five boxes to exist, as fill() writes to each of them. These are starting values;
    // the first showEvent() replaces them if the module has saved ones.
    fill(Db::initialConnectionSettings(initialPassword));

    auto *test = new QPushButton(u"ทดสอบการเชื่อมต่อ"_s, mysqlGroup);
    test->setObjectName(u"TestButton"_s);
    auto *autoSet = new QPushButton(u"Auto Set"_s, mysqlGroup);
    autoSet->setObjectName(u"AutoSetButton"_s);
    // Open once a test has reached the server: it checks that database.
    m_checkDatabase = new QPushButton(u"ตรวจสอบฐานข้อมูล"_s, mysqlGroup);
    m_checkDatabase->setObjectName(u"CheckDatabaseButton"_s);
    m_checkDatabase->setEnabled(false);
    auto *form = new QFormLayout(mysqlGroup);
    form->addRow(u"ชื่อเครื่อง"_s, m_host);
    form->addRow(u"ชื่อฐานข้อมูล"_s, m_db);
    form->addRow(u"ชื่อผู้ใช้งาน"_s, m_user);
    form->addRow(u"รหัสผ่าน"_s, m_password);
    form->addRow(u"ช่องเชื่อมต่อ"_s, m_port);
    auto *testRow = new QHBoxLayout;
    testRow->addWidget(test);
    testRow->addWidget(autoSet);
    testRow->addWidget(m_checkDatabase);
    testRow->addStretch();
    form->addRow(testRow);
    (new QVBoxLayout(mysqlPage))->addWidget(mysqlGroup);
    pages->addTab(mysqlPage, u"HIS Setting MySQL"_s);

    // The cloud page is shown for completeness; nothing on it is read, stored or acted on.
    auto *cloudPage = new QWidget(pages);
    auto *cloudGroup = new QGroupBox(u"กำหนดค่าฐานข้อมูล Cloud DataCenter"_s, cloudPage);
    auto *cloudForm = new QFormLayout(cloudGroup);
    cloudForm->addRow(new QCheckBox(u"เปิดใช้งาน"_s, cloudGroup));
    for (const QString &label : {u"Firm URL"_s, u"Database"_s, u"UserName"_s, u"Password"_s}) {
        auto *edit = new QLineEdit(cloudGroup);
        edit->setEnabled(false);
        cloudForm->addRow(label, edit);
    }
    auto *cloudTest = new QPushButton(u"ทดสอบการเชื่อมต่อ"_s, cloudGroup);
    cloudTest->setEnabled(false);
    cloudForm->addRow(cloudTest);
    (new QVBoxLayout(cloudPage))->addWidget(cloudGroup);
    pages->addTab(cloudPage, u"Cloud DataCenter"_s);

    auto *save = new QPushButton(u"บันทึกการตั้งค่า"_s, this);
    save->setObjectName(u"SaveButton"_s);
    auto *close = new QPushButton(u"ปิด"_s, this);
    close->setObjectName(u"CloseButton"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    // Wide enough for the whole caption in the title bar, beside the window's icon and buttons.
    const QFontMetrics titleFont {QFontDatabase::systemFont(QFontDatabase::TitleFont)};
    // Has to come after the title is set and the layout is filled, since it measures both. The
    // larger need wins: a caption 110 pixels wide asks for 110 + 160 = 270, so a layout needing
    // 420 sets the width to 420.
    setMinimumWidth(qMax(layout->minimumSize().width(), titleFont.horizontalAdvance(windowTitle()) + TitleBarExtras));

    connect(save, &QPushButton::clicked, this, &TConnectionSettingForm::saveClick);
    connect(test, &QPushButton::clicked, this, &TConnectionSettingForm::testClick);
    connect(m_checkDatabase, &QPushButton::clicked, this, &TConnectionSettingForm::checkDatabaseClick);
    // Closing this way saves nothing more, but values already written by a test stay in the
    // settings.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TConnectionSettingForm::showEvent(QShowEvent *event)
{
    // Only the first show reads the saved settings, so hiding and showing the window again keeps
    // what the user has typed. The flag is set even when the module has nothing saved; the
    // constructor's values then stay in the boxes.
    if (!m_filled) {
        m_filled = true;
        if (const auto saved = m_module.windowSettings())
            fill(*saved);
    }
    QDialog::showEvent(event);
}

// Takes the boxes' text as it stands, untrimmed and unchecked; the port is passed on as text too.
Db::ConnectionSettings TConnectionSettingForm::settings() const
{
    return {.host = m_host->text(),
        .database = m_db->text(),
        .user = m_user->text(),
        .password = m_password->text(),
        .port = m_port->text()};
}

// Overwrites all five boxes but leaves m_tested and the check button alone, so a remembered test
// does not depend on what the boxes show.
void TConnectionSettingForm::fill(const Db::ConnectionSettings &settings)
{
    m_host->setText(settings.host);
    m_db->setText(settings.database);
    m_user->setText(settings.user);
    m_password->setText(settings.password);
    m_port->setText(settings.port);
}

void TConnectionSettingForm::saveClick()
{
    // When saving does not succeed the window stays open with the typed values, and no connection
    // is tried.
    if (!Wait::attemptHere([this] { m_module.saveSettings(settings()); }))
        return;
    // The module connects with the values it was given, not with a reading of the file.
    Wait::run(this, [this] { m_module.connectWithSettings(); });
    // Reached only if the connecting step returns normally; an exception leaving it would skip the
    // closing.
    accept();
}

void TConnectionSettingForm::testClick()
{
    // One copy of the boxes serves the saving, the test and m_tested, so all three work on the
    // same values. The saving comes first, so a test that fails to connect has still stored them.
    const Db::ConnectionSettings values = settings();
    Db::LinkState link;
    try {
        m_module.saveSettings(values);
        const Db::TlsPolicy &tls = m_module.tlsPolicy();
        // The lambda may hold references to locals because its result is needed here before the
        // function can go on.
        link = Wait::run(this, [&values, &tls] { return Db::testConnection(values, tls); });
    } catch (const Db::DbError &error) {
        // A failure also drops the result of an earlier successful test, and the button is
        // disabled along with it, so the check cannot open on values from before the failure.
        m_tested.reset();
        m_checkDatabase->setEnabled(false);
        Messages::show(u"Connect Error !!!"_s + QChar(13) + error.message());
        return;
    } catch (const AppError &error) {
        m_tested.reset();
        m_checkDatabase->setEnabled(false);
        Messages::show(error.message());
        return;
    }
    // Later typing does not change this copy: after a successful test of host A, entering host B
    // without testing again still leaves the check working on A.
    m_tested = values;
    m_checkDatabase->setEnabled(true);
    Messages::inform(u"Success"_s + u'\n'
        + QCoreApplication::translate("TConnectionSettingForm", "The link to the database server: %1")
              .arg(Db::describeLink(link)));
}

void TConnectionSettingForm::checkDatabaseClick()
{
    // The button is enabled only while m_tested holds values; this guard covers a call to the slot
    // by another route, where dereferencing the empty optional would be undefined.
    if (!m_tested)
        return;
    DatabaseCheckDialog dialog(*m_tested, m_module.tlsPolicy(), this);
    // The check runs once the window is up, under its wait indicator.
    QTimer::singleShot(0, &dialog, &DatabaseCheckDialog::runCheck);
    // Blocks until the dialog is closed, which keeps the local object alive while its event loop
    // delivers the queued runCheck().
    dialog.exec();
}
