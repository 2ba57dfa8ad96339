// SPDX-License-Identifier: GPL-3.0-or-later
#include "signin/loginform.h"

#include "core/backendtraits.h"
#include "core/config/programdefaults.h"
#include "core/db/hosxpdm.h"
#include "core/messages.h"
#include "core/platform/platform.h"
#include "core/signin/signin.h"
#include "core/version/appversion.h"
#include "signin/connectionsettingform.h"
#include "signin/theme.h"
#include "widgets/programdocument.h"
#include "widgets/waithelper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Runs the sign-in window, from connecting to the database to a stored decision. The first time it
// is shown it connects through the shared module and fills in the version, computer and database
// lines. The radio buttons decide which of two OK buttons is visible, and that button starts
// signIn for its back end. signIn asks the back end's own routine over the module's main
// connection, then either empties the field at fault and stays open, or stores the decision and
// closes. The connection settings window works on the same module, so the database line is
// refreshed after it.
template <typename T, typename... Args> T *named(const QString &name, Args &&...args)
{
    auto *widget = new T(std::forward<Args>(args)...);
    widget->setObjectName(name);
    return widget;
}

// The banner's picture: an eye drawn in the programme's colours.
QPixmap bannerPicture()
{
    QPixmap picture(96, 64);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath eye;
    eye.moveTo(4, 32);
    // A quadratic curve reaches only half way to its control point: from y 32 towards -8 it peaks
    // at 12, and the lower one bottoms out at 52. With the pen 4 wide the outline still fits the
    // 64 pixels of height.
    eye.quadTo(48, -8, 92, 32);
    eye.quadTo(48, 72, 4, 32);
    painter.setPen(QPen(QColor(0x1F, 0x4E, 0x8C), 4));
    painter.setBrush(Qt::white);
    painter.drawPath(eye);
    painter.setBrush(QColor(0x2E, 0x8B, 0x57));
    // Radius 16 around y 32 spans 16 to 48, inside the lids at 12 and 52. The blue pen is still
    // set, so the iris and the pupil get the same outline as the eye.
    painter.drawEllipse(QPointF(48, 32), 16, 16);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(48, 32), 7, 7);
    return picture;
}

} // namespace

// Holds the module by reference, so it must outlive the window; the options are moved into the
// window.
TLoginForm::TLoginForm(THOSxPDM &module, SignInOptions options, QWidget *parent)
    : QDialog {parent, Qt::Dialog | Qt::FramelessWindowHint}
    , m_module {module}
    , m_options {std::move(options)}
{
    setObjectName(u"LoginForm"_s);
    setFixedSize(592, 370);
    setModal(true);
    setAutoFillBackground(true);

    // Banner.
    auto *picture = new QLabel(this);
    picture->setPixmap(bannerPicture());
    auto *product = new QLabel(u"Ocumara "_s, this);
    QFont productFont = product->font();
    // Scaled from the label's own font, so the title follows the application's size: 9 points
    // become 18.
    productFont.setPointSizeF(productFont.pointSizeF() * 2);
    productFont.setBold(true);
    product->setFont(productFont);
    m_version = named<QLabel>(u"VersionLabel"_s, this);
    auto *heading = new QLabel(u"ลงชื่อ เข้าใช้งานโปรแกรม"_s, this);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);
    auto *versionRow = new QHBoxLayout;
    versionRow->addWidget(new QLabel(u"Version :"_s, this));
    versionRow->addWidget(m_version);
    versionRow->addStretch();
    auto *titles = new QVBoxLayout;
    titles->addWidget(product);
    titles->addLayout(versionRow);
    titles->addWidget(heading);
    auto *banner = new QHBoxLayout;
    banner->addWidget(picture);
    banner->addLayout(titles, 1);

    // Connection line and boxes.
    m_database = named<QLabel>(u"DatabaseLabel"_s, u"Host"_s, this);
    auto *databaseRow = new QHBoxLayout;
    databaseRow->addWidget(new QLabel(u"DB :"_s, this));
    databaseRow->addWidget(m_database, 1);

    m_userName = named<QLineEdit>(u"UserNameEdit"_s, this);
    m_password = named<QLineEdit>(u"PasswordEdit"_s, this);
    m_password->setEchoMode(QLineEdit::Password);
    m_theme = named<QComboBox>(u"ThemeCombobox"_s, this);
    m_theme->addItems(Theme::names());
    m_theme->setCurrentText(u"MoneyTwins"_s);
    // The row's label names the row (box and check box), not the box: a screen reader gets its own.
    m_theme->setAccessibleName(u"Theme"_s);
    m_noSkin = named<QCheckBox>(u"NoSkinCheck"_s, u"No skin"_s, this);
    auto *themeRow = new QHBoxLayout;
    themeRow->addWidget(m_theme, 1);
    themeRow->addWidget(m_noSkin);

    auto *form = new QFormLayout;
    form->addRow(u"User Name"_s, m_userName);
    form->addRow(u"Password"_s, m_password);
    form->addRow(u"Theme"_s, themeRow);

    m_hosxp = named<QRadioButton>(u"RadioButton1"_s, u"HOSxP, HOSxP_PCU"_s, this);
    m_jhcis = named<QRadioButton>(u"RadioButton2"_s, u"JHCIS"_s, this);
    // Must agree with the OK button shown at the start. Checking it from code emits no clicked
    // signal, so RadioButton1Click does not run, and the buttons are set by hand below.
    m_hosxp->setChecked(true);
    auto *backends = new QHBoxLayout;
    backends->addWidget(m_hosxp);
    backends->addWidget(m_jhcis);
    backends->addStretch();
    form->addRow(backends);

    // The two OK buttons share one place; the visible one answers the Enter key.
    m_okHos = named<QPushButton>(u"OKHOS"_s, u"OK"_s, this);
    m_okJhcis = named<QPushButton>(u"OKJHCIS"_s, u"OK"_s, this);
    m_okHos->setDefault(true);
    m_okJhcis->setVisible(false);
    auto *cancel = named<QPushButton>(u"CancelButton"_s, u"Cancel"_s, this);
    auto *settings = named<QPushButton>(u"ConnectionSettingButton"_s, u"ตั้งค่าการเชื่อมต่อ"_s, this);
    // A button with autoDefault takes over the Enter key while it has the focus. Without it, Enter
    // still presses the visible OK from these two.
    for (QPushButton *button : {cancel, settings})
        button->setAutoDefault(false);
    // Tab goes left to right, as the row lies.
    setTabOrder(m_jhcis, settings);
    // Each call puts its second widget right after its first, so the calls must run in the order
    // of the chain. Both OK buttons are in it; Tab passes over the hidden one.
    setTabOrder(settings, m_okHos);
    setTabOrder(m_okHos, m_okJhcis);
    setTabOrder(m_okJhcis, cancel);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(settings);
    buttons->addStretch();
    buttons->addWidget(m_okHos);
    buttons->addWidget(m_okJhcis);
    buttons->addWidget(cancel);

    auto *captions = new QHBoxLayout;
    captions->addWidget(new QLabel(u"FOR HOSxP , JHCIS"_s, this));
    captions->addStretch();
    captions->addWidget(named<QLabel>(u"AuthorCredit"_s, m_options.authorCredit, this));

    // Bottom strip: where this computer is, and three links.
    m_domain = named<QLabel>(u"ComputerNameLabel"_s, this);
    m_address = named<QLabel>(u"IpLabel"_s, this);
    m_system = named<QLabel>(u"OsLabel"_s, this);
    auto *strip = new QHBoxLayout;
    strip->addWidget(new QLabel(u"COMPUTERNAME :"_s, this));
    strip->addWidget(m_domain);
    strip->addWidget(new QLabel(u"IP :"_s, this));
    strip->addWidget(m_address);
    strip->addWidget(new QLabel(u"OS :"_s, this));
    strip->addWidget(m_system, 1);
    // The two addresses go to the desktop as they are; the guide is checked first (missing or
    // empty: a message, nothing opened).
    const struct
    {
        QString name;
        QString caption;
        QStyle::StandardPixmap icon;
        // The array ends with the constructor, but connect stores a copy of the function. It
        // captures this, which is also the connection's context, so the link is cut when the
        // window is destroyed.
        std::function<void()> open;
    } links[] = {
        {u"SocialMediaLink"_s, u"หน้าเฟซบุ๊กของโครงการ"_s, QStyle::SP_DirHomeIcon,
            [this] {
                // An unset opener makes the click do nothing.
                if (m_options.openUrl)
                    m_options.openUrl(m_options.socialMediaPage);
            }},
        {u"MessengerLink"_s, u"ติดต่อทางไลน์"_s, QStyle::SP_MessageBoxInformation,
            [this] {
                if (m_options.openUrl)
                    m_options.openUrl(m_options.messengerContact);
            }},
        {u"ManualLink"_s, u"คู่มือการเข้าสู่ระบบ"_s, QStyle::SP_DialogHelpButton,
            [this] {
                // The chooser goes along for the case where the desktop cannot open the manual and
                // a copy is to be saved instead.
                openProgramDocument(u"help/manual_notin_login_sightara.pdf"_s, m_options.openUrl, m_options.chooseFile);
            }},
    };
    for (const auto &link : links) {
        auto *button = named<QToolButton>(link.name, this);
        button->setIcon(style()->standardIcon(link.icon));
        button->setAutoRaise(true);
        // A picture alone says nothing to a screen reader.
        button->setAccessibleName(link.caption);
        button->setToolTip(link.caption);
        connect(button, &QToolButton::clicked, this, link.open);
        strip->addWidget(button);
    }

    // Borderless: a frame of its own sets the window apart from the main window behind it.
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    // Has to come before the next line: from there on the local variable layout hides the member
    // function of that name.
    layout()->addWidget(frame);
    auto *layout = new QVBoxLayout(frame);
    layout->addLayout(banner);
    layout->addLayout(databaseRow);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addLayout(captions);
    layout->addStretch();
    layout->addLayout(strip);

    // These listen to clicked, which the user's own action sends and setChecked does not. It also
    // comes when a button already checked is clicked again, so choosing JHCIS twice checks the
    // connection twice.
    connect(m_hosxp, &QRadioButton::clicked, this, &TLoginForm::RadioButton1Click);
    connect(m_jhcis, &QRadioButton::clicked, this, &TLoginForm::RadioButton2Click);
    connect(m_okHos, &QPushButton::clicked, this, &TLoginForm::OKHOSClick);
    connect(m_okJhcis, &QPushButton::clicked, this, &TLoginForm::OKJHCISClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(settings, &QPushButton::clicked, this, &TLoginForm::ConnectionSettingClick);
    // textActivated comes only from the user's choice, so filling the box and preselecting a name
    // never changes the theme.
    connect(m_theme, &QComboBox::textActivated, this, &TLoginForm::ThemeComboboxChange);
    connect(m_noSkin, &QCheckBox::clicked, this, &TLoginForm::NoSkinCheckClick);
}

// The placement is repeated at every showing, since the main window may have moved; the connection
// and the labels are handled only at the first.
void TLoginForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (parentWidget()) {
        // Centred on the main window, and kept on its screen.
        const QRect screen = parentWidget()->screen()->availableGeometry();
        QRect place = rect();
        place.moveCenter(parentWidget()->window()->geometry().center());
        // On a screen from 0 to 1919 the window, 592 wide, may start at 1327 at most, so a wanted
        // 1500 becomes 1327. On a screen narrower than the window that limit would be negative;
        // the inner max lifts it to the left edge, because std::clamp must not get an upper bound
        // below its lower one.
        place.moveLeft(
            std::clamp(place.left(), screen.left(), std::max(screen.left(), screen.right() - place.width())));
        place.moveTop(std::clamp(place.top(), screen.top(), std::max(screen.top(), screen.bottom() - place.height())));
        move(place.topLeft());
    }
    if (m_shown)
        return;
    // Set before the connection is tried, so a show event arriving in the meantime cannot start a
    // second attempt.
    m_shown = true;
    // Typing starts in the first field.
    m_userName->setFocus(Qt::OtherFocusReason);
    checkConnection();
    m_version->setText(GetAppVersion());
    m_domain->setText(Platform::accountDomain());
    m_address->setText(Platform::firstIPv4Address());
    m_system->setText(Platform::operatingSystemName());
    // Read after the connection check, so the line shows the parameters the main connection holds
    // by then.
    showDatabase(GetMainConnection(m_module).params());
}

// Hands no result back: callers go on to their next step, and signIn meets a missing connection in
// its own attempt.
void TLoginForm::checkConnection()
{
    Wait::run(this, [this] { m_module.CheckConnection(); });
}

// Swaps both visibility and the default mark, because a hidden default button would leave Enter
// without a visible target. It does not connect; OKHOSClick does that at each press.
void TLoginForm::RadioButton1Click()
{
    m_okJhcis->setVisible(false);
    m_okJhcis->setDefault(false);
    m_okHos->setVisible(true);
    m_okHos->setDefault(true);
}

void TLoginForm::RadioButton2Click()
{
    m_okHos->setVisible(false);
    m_okHos->setDefault(false);
    m_okJhcis->setVisible(true);
    m_okJhcis->setDefault(true);
    // Connects now because OKJHCISClick goes straight to signIn without a check of its own.
    checkConnection();
}

void TLoginForm::OKHOSClick()
{
    // Comes first, as signIn uses the module's main connection as it finds it.
    checkConnection();
    signIn(Backend::Hosxp);
}

void TLoginForm::OKJHCISClick()
{
    // Choosing JHCIS has connected already. An empty user table signs nobody in ("Invalid user").
    signIn(Backend::Jhcis);
}

void TLoginForm::signIn(Backend backend)
{
    const BackendTraits &traits = backendTraits(backend);
    // User name and password are copied into the work when it is created, so it reads no widget
    // while it runs.
    const std::optional<SignIn::Result> answer
        = Wait::attempt(this, [this, &traits, user = m_userName->text(), password = m_password->text()] {
              return traits.signIn(GetMainConnection(m_module), user, password);
          });
    // The attempt gave no answer. The window stays open with both fields as typed, ready for
    // another try.
    if (!answer)
        return;
    const SignIn::Result &result = *answer;
    // HOSxP only empties the box in question; JHCIS also says what was wrong.
    switch (result.outcome) {
    case SignIn::Outcome::UnknownUser:
        // Only the name is emptied; the password typed stays.
        m_userName->clear();
        m_userName->setFocus();
        if (traits.signInSaysWhy)
            Messages::show(u"Invalid user"_s);
        return;
    case SignIn::Outcome::WrongPassword:
        m_password->clear();
        m_password->setFocus();
        if (traits.signInSaysWhy)
            Messages::show(u"Invalid password"_s);
        return;
    case SignIn::Outcome::SignedIn:
        // Stored before accept, because the caller reads decision() as soon as the window has
        // closed.
        m_decision = SignInDecision {.backend = backend, .displayName = result.displayName};
        accept();
        return;
    }
}

void TLoginForm::ConnectionSettingClick()
{
    // Loaded at each click, so the form gets the defaults as they stand at that moment.
    const ProgramDefaults defaults = ProgramDefaults::load();
    TConnectionSettingForm form(m_module, defaults.initialConnectionPassword, this);
    // The result is not looked at: the line below is refreshed even after a cancel, which does no
    // harm as it reads what the module holds.
    form.exec();
    // Saving and testing hand the values to the module; the line shows what it now holds.
    showDatabase(m_module.settings());
    // Back to signing in: the keyboard goes on where the user types next.
    activateWindow();
    (m_userName->text().isEmpty() ? m_userName : m_password)->setFocus(Qt::OtherFocusReason);
}

void TLoginForm::showDatabase(const Db::ConnectionParams &params)
{
    // Database "hos" on host "server1" shows as "hos@server1".
    m_database->setText(params.database + u'@' + params.host);
}

void TLoginForm::ThemeComboboxChange(const QString &name)
{
    // Stores the name and applies it at once. NoSkin also switches skins off as a whole, which
    // applies the look a second time.
    Theme::setSkinName(name);
    if (name == u"NoSkin"_s)
        Theme::setSkinsEnabled(false);
}

void TLoginForm::NoSkinCheckClick(bool checked)
{
    // The box says "No skin", so its state is inverted. Theme keeps the chosen name meanwhile, and
    // clearing the box brings that look back.
    Theme::setSkinsEnabled(!checked);
}
