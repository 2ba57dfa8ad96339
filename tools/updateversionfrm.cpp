// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/updateversionfrm.h"

#include "tools/toolwindow.h"

#include "core/config/programdefaults.h"
#include "core/db/hosxpdm.h"
#include "core/messages.h"
#include "core/version/appversion.h"
#include "core/version/versioncompare.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Fetches a short version text over the network, compares it with the running version and enables
// the update button when the fetched one is newer. One request runs at a time, and m_reply being
// set marks it as running. Data gathers in m_answer under a size limit while two timers bound the
// wait. Timeouts and overlong answers go through giveUp, whose abort leads to answerFinished as a
// normal end does, and endCheck then resets the state and emits checkEnded.
QLabel *versionLabel(const QString &name, const QColor &colour)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    QFont large = label->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    large.setBold(true);
    label->setFont(large);
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TUpdateVersionFrm::TUpdateVersionFrm(QWidget *parent)
    : QWidget {parent}
    , openUrl {openWithDesktop}
    , lblCurrentVersion {versionLabel(u"lblCurrentVersion"_s, QColor())}
    , lblLatestVersion {versionLabel(u"lblLatestVersion"_s, Qt::red)}
    , lblNewer {new QLabel {u"มีเวอร์ชั่นที่ใหม่กว่า"_s}}
    , lblLatestInUse {new QLabel {u"เวอร์ชั่นที่ใช้งานอยู่เป็นเวอร์ชั่นล่าสุดแล้ว"_s}}
    , btnCheck {new QPushButton {u"ตรวจสอบเวอร์ชั่น ล่าสุด"_s}}
    , btnUpdate {new QPushButton {u"อัพเดตเวอร์ชั่น"_s}}
    , m_network {new QNetworkAccessManager {this}}
    , m_idle {new QTimer {this}}
    , m_total {new QTimer {this}}
{
    setObjectName(u"UpdateVersionFrm"_s);
    setWindowTitle(u":: ตรวจสอบเวอร์ชั่น"_s);
    ToolWindow::makeToolWindow(this);
    const ProgramDefaults defaults = ProgramDefaults::load();
    setAddresses(QUrl {defaults.updateVersionText}, QUrl {defaults.updateSetup});

    auto *picture = new QLabel;
    picture->setObjectName(u"picture"_s);
    picture->setPixmap(ToolWindow::programPicture(96));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto *current = new QGroupBox {u"เวอร์ชั่นปัจจุบันที่ใช้งาน"_s};
    (new QVBoxLayout {current})->addWidget(lblCurrentVersion);

    auto *latest = new QGroupBox {u"เวอร์ชั่นอัพเดตล่าสุด (เชื่อมต่อระบบอินเตอร์เน็ต)"_s};
    auto *latestLayout = new QVBoxLayout {latest};
    // Beside the number, in words: the red alone could be taken for a fault.
    auto *latestLine = new QHBoxLayout;
    latestLine->addWidget(lblLatestVersion);
    lblLatestInUse->setObjectName(u"lblLatestInUse"_s);
    // Hidden explicitly, because a child that was never hidden would appear together with the
    // window.
    lblLatestInUse->setVisible(false);
    latestLine->addWidget(lblLatestInUse, 1);
    latestLayout->addLayout(latestLine);
    lblNewer->setObjectName(u"lblNewer"_s);
    lblNewer->setVisible(false);
    latestLayout->addWidget(lblNewer);

    btnCheck->setObjectName(u"btnCheck"_s);
    // Lets Enter press the focused button; outside a QDialog a push button does not do this by
    // default.
    btnCheck->setAutoDefault(true);
    btnUpdate->setObjectName(u"btnUpdate"_s);
    btnUpdate->setAutoDefault(true);
    btnUpdate->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCheck);
    buttons->addWidget(btnUpdate);

    auto *frames = new QVBoxLayout;
    frames->addWidget(current);
    frames->addWidget(latest);
    frames->addStretch(1);
    frames->addLayout(buttons);

    auto *layout = new QHBoxLayout {this};
    layout->addWidget(picture);
    layout->addLayout(frames, 1);
    resize(520, 300);

    m_idle->setSingleShot(true);
    // Both timers are single shot, so each can end a check once. The messages read m_limits when
    // the timer fires and show seconds: 10000 ms gives 10.
    m_total->setSingleShot(true);
    connect(m_idle, &QTimer::timeout, this,
        [this] { giveUp(u"เครื่องบริการไม่ส่งข้อมูลมาภายใน %1 วินาที"_s.arg(m_limits.idleMs / 1000.0)); });
    connect(m_total, &QTimer::timeout, this,
        [this] { giveUp(u"เครื่องบริการตอบไม่ครบภายใน %1 วินาที"_s.arg(m_limits.totalMs / 1000.0)); });
    connect(btnCheck, &QPushButton::clicked, this, &TUpdateVersionFrm::btnCheckClick);
    connect(btnUpdate, &QPushButton::clicked, this, &TUpdateVersionFrm::btnUpdateClick);
}

TUpdateVersionFrm::~TUpdateVersionFrm()
{
    if (m_reply) {
        // Disconnected first, because abort() emits finished() at once and answerFinished would
        // then run, with its message, on a window being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

bool TUpdateVersionFrm::isChecking() const
{
    return !m_reply.isNull();
}

void TUpdateVersionFrm::setAddresses(const QUrl &versionText, const QUrl &setup)
{
    m_versionText = versionText;
    m_setup = setup;
}

void TUpdateVersionFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    lblCurrentVersion->setText(GetAppVersion());
    // Only the first showing places the window, so one the user has moved stays put when shown
    // again. The version text above is refreshed each time.
    if (!m_centred) {
        m_centred = true;
        ToolWindow::centreOnMainWindow(this);
        // From the keyboard: the check is the first thing to do, Enter does it.
        btnCheck->setFocus(Qt::OtherFocusReason);
    }
}

void TUpdateVersionFrm::btnCheckClick()
{
    // The button is disabled during a check, but this slot is public and can be called directly,
    // so a second request is refused here too.
    if (m_reply)
        return;
    const bool web = m_versionText.isValid()
        && (m_versionText.scheme() == u"http"_s || m_versionText.scheme() == u"https"_s)
        && !m_versionText.host().isEmpty();
    if (!web) {
        Messages::show(m_versionText.isEmpty()
                ? u"ยังไม่ได้ตั้งที่อยู่ของเวอร์ชั่นล่าสุด ในไฟล์ค่าตั้งต้นของโปรแกรม"_s
                : u"ที่อยู่ของเวอร์ชั่นล่าสุด \"%1\" ไม่ใช่ที่อยู่เว็บ (http หรือ https)"_s.arg(m_versionText.toString()));
        // Emitted although no request was sent, so whoever waits for the end of a check is not
        // left waiting.
        emit checkEnded();
        return;
    }
    QNetworkRequest request {m_versionText};
    request.setRawHeader("Accept", "text/html, */*");
    // Followed by Qt within the same reply: never from https down to http, and only so many.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(m_limits.maxRedirects);
    m_answer.clear();
    m_abortReason.clear();
    btnCheck->setEnabled(false);
    m_reply = m_network->get(request);
    // Qt reads the answer on a thread of its own; without a bound it keeps every byte the server
    // sends until this thread gets round to readyRead, however far past the limit that is. One
    // byte over the limit is enough to tell an answer that is too long.
    m_reply->setReadBufferSize(m_limits.maxBytes + 1);
    connect(m_reply, &QNetworkReply::readyRead, this, &TUpdateVersionFrm::readAnswer);
    // Headers and redirects count as signs of life too. start() without an argument reuses the
    // interval set by start(idleMs) below; the total timer is never restarted.
    connect(m_reply, &QNetworkReply::metaDataChanged, m_idle, qOverload<>(&QTimer::start));
    connect(m_reply, &QNetworkReply::redirected, m_idle, qOverload<>(&QTimer::start));
    connect(m_reply, &QNetworkReply::finished, this, &TUpdateVersionFrm::answerFinished);
    m_idle->start(m_limits.idleMs);
    m_total->start(m_limits.totalMs);
}

void TUpdateVersionFrm::readAnswer()
{
    if (!m_reply)
        return;
    m_idle->start(m_limits.idleMs);
    // A redirect's own body is not part of the answer.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Read before the status is looked at, so a redirect's body is drained from the bounded buffer
    // even though it is dropped.
    const QByteArray data = m_reply->readAll();
    if (status >= 300 && status < 400)
        return;
    // Tested before appending, so m_answer never exceeds the limit. With 4096 allowed and 4000
    // held, 96 more bytes are kept and 97 end the check.
    if (m_answer.size() + data.size() > m_limits.maxBytes) {
        giveUp(u"คำตอบของเครื่องบริการยาวเกิน %1 ไบต์"_s.arg(m_limits.maxBytes));
        return;
    }
    m_answer += data;
}

void TUpdateVersionFrm::giveUp(const QString &reason)
{
    if (!m_reply)
        return;
    // Set before abort(), because answerFinished runs inside that call and reads the reason.
    m_abortReason = reason;
    m_reply->abort(); // finished() follows at once
}

void TUpdateVersionFrm::answerFinished()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    // Collects what arrived since the last readyRead. If this goes over the limit, giveUp sets the
    // reason, and abort() on a finished reply does nothing, so the reason is picked up just below.
    if (m_abortReason.isEmpty())
        readAnswer();
    QString failure = m_abortReason;
    // Our own reason wins over Qt's text, which after an abort would only say that the operation
    // was cancelled.
    if (failure.isEmpty() && reply->error() != QNetworkReply::NoError)
        failure = reply->errorString();
    if (failure.isEmpty()) {
        const QString answer = QString::fromUtf8(m_answer);
        // No value means the two could not be compared; a negative one means the running version
        // is the older. On failure the labels and the update button keep what an earlier check
        // left.
        const std::optional<int> order = Version::compareVersions(GetAppVersion(), answer);
        if (!order) {
            failure
                = answer.trimmed().isEmpty() ? u"เครื่องบริการตอบกลับมาว่างเปล่า"_s : u"คำตอบของเครื่องบริการไม่ใช่เลขเวอร์ชั่น"_s;
        } else {
            lblLatestVersion->setText(answer.trimmed());
            const bool newer = *order < 0;
            btnUpdate->setEnabled(newer);
            lblNewer->setVisible(newer);
            lblLatestInUse->setVisible(!newer);
        }
    }
    endCheck(failure);
}

void TUpdateVersionFrm::endCheck(const QString &failure)
{
    // Stopped here rather than earlier, since the last readAnswer starts the idle timer again.
    m_idle->stop();
    m_total->stop();
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->deleteLater();
        // Cleared before the message and the signal, so isChecking() is already false for whoever
        // handles checkEnded, and a new check can start from there. The reply itself is deleted
        // later because this runs inside its finished() signal.
        m_reply = nullptr;
    }
    btnCheck->setEnabled(true);
    if (!failure.isEmpty())
        Messages::show(u"ตรวจสอบเวอร์ชั่นล่าสุดไม่สำเร็จ: "_s + failure);
    emit checkEnded();
}

void TUpdateVersionFrm::btnUpdateClick()
{
    Messages::inform(u"กรุณาเชื่อมต่ออินเตอร์เน็ต"_s);
    // The result is not needed: openWebAddress tells the user itself when the address cannot be
    // opened.
    ToolWindow::openWebAddress(m_setup, u"โปรแกรมติดตั้ง"_s, openUrl);
}
