// SPDX-License-Identifier: GPL-3.0-or-later
#include "signin/theme.h"

#include "widgets/keyboard.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

using namespace Qt::StringLiterals;

namespace Theme {

namespace {

// Turns a skin name into one of a few looks and applies it to the whole application as a Qt style
// and a palette. The name and the on/off switch live in one shared state. Both setters change that
// state and then call apply, which works out the look, installs the style and sets the palette on
// top. Many names share a look, so choosing another name need not change anything on screen.
enum class Look { Plain, Light, Blue, Dark, HighContrast };

struct State
{
    QString name = u"Office2010Blue"_s;
    bool enabled = true;
    QString plainStyle; // the platform's own style, kept for the plain look
};

// A local static, built at the first call and shared by every function here. Callers change it
// through the reference, and nothing shows until apply runs.
State &state()
{
    static State current;
    return current;
}

// Matches whole names, case included. A name in neither list gets the light look: "VS2010" is blue
// and "Sharp" dark, but "MoneyTwins" and an unknown name are both light.
Look lookOf(const QString &name)
{
    static const QStringList dark = {u"Black"_s, u"Coffee"_s, u"DarkRoom"_s, u"DarkSide"_s, u"Office2007Black"_s,
        u"Office2010Black"_s, u"DevExpressDarkStyle"_s, u"TheAsphaltWorld"_s, u"Sharp"_s, u"SharpPlus"_s};
    static const QStringList blue
        = {u"Blue"_s, u"GlassOceans"_s, u"LiquidSky"_s, u"LondonLiquidSky"_s, u"Office2007Blue"_s, u"Office2010Blue"_s,
            u"Blueprint"_s, u"Xmas2008Blue"_s, u"VS2010"_s, u"Seven"_s, u"SevenClassic"_s};
    if (name == u"NoSkin"_s)
        return Look::Plain;
    if (name == u"HighContrast"_s)
        return Look::HighContrast;
    if (dark.contains(name))
        return Look::Dark;
    if (blue.contains(name))
        return Look::Blue;
    return Look::Light;
}

QPalette paletteOf(Look look)
{
    // Starts from the standard palette of the style in use, so the new style must be installed
    // before this is called. Roles not set below keep that style's colours.
    QPalette palette = QApplication::style()->standardPalette();
    switch (look) {
    // Both keep the standard palette; they differ only in the style apply installs.
    case Look::Plain:
    case Look::Light:
        break;
    case Look::Blue:
        palette.setColor(QPalette::Window, QColor(0xDF, 0xE9, 0xF5));
        palette.setColor(QPalette::Button, QColor(0xD5, 0xE4, 0xF7));
        palette.setColor(QPalette::Highlight, QColor(0x2B, 0x57, 0x9A));
        break;
    case Look::Dark:
        palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        // The text roles change along with the backgrounds; the standard dark text would be
        // unreadable on them.
        palette.setColor(QPalette::WindowText, Qt::white);
        palette.setColor(QPalette::Base, QColor(0x25, 0x25, 0x25));
        palette.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
        palette.setColor(QPalette::Text, Qt::white);
        palette.setColor(QPalette::Button, QColor(0x45, 0x45, 0x45));
        palette.setColor(QPalette::ButtonText, Qt::white);
        palette.setColor(QPalette::ToolTipBase, QColor(0x25, 0x25, 0x25));
        palette.setColor(QPalette::ToolTipText, Qt::white);
        palette.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
        palette.setColor(QPalette::HighlightedText, Qt::black);
        break;
    case Look::HighContrast:
        palette.setColor(QPalette::Window, Qt::black);
        palette.setColor(QPalette::WindowText, Qt::yellow);
        palette.setColor(QPalette::Base, Qt::black);
        palette.setColor(QPalette::Text, Qt::white);
        palette.setColor(QPalette::Button, Qt::black);
        palette.setColor(QPalette::ButtonText, Qt::yellow);
        palette.setColor(QPalette::Highlight, Qt::cyan);
        palette.setColor(QPalette::HighlightedText, Qt::black);
        break;
    }
    return palette;
}

void apply()
{
    State &s = state();
    // Filled at the first call only, before any style is replaced. Later the current style may be
    // Fusion, and the desktop's own could no longer be found out.
    if (s.plainStyle.isEmpty()) {
        // The desktop's own look, under the focus marks the program draws over every look.
        const QStyle *current = QApplication::style();
        if (const auto *marked = qobject_cast<const QProxyStyle *>(current))
            current = marked->baseStyle();
        s.plainStyle = current->name();
    }
    // With skins off the name is ignored: "Black" gives the dark look on Fusion when on, the
    // platform's style when off.
    const Look look = s.enabled ? lookOf(s.name) : Look::Plain;
    Keyboard::setApplicationStyle(QStyleFactory::create(look == Look::Plain ? s.plainStyle : u"Fusion"_s));
    // Must follow the style change, because paletteOf reads the style now in use.
    QApplication::setPalette(paletteOf(look));
}

} // namespace

// The names offered, in the order shown. One added here but not to lookOf gets the light look.
const QStringList &names()
{
    static const QStringList all
        = {u"Black"_s, u"Blue"_s, u"Caramel"_s, u"Coffee"_s, u"DarkRoom"_s, u"DarkSide"_s, u"Foggy"_s, u"GlassOceans"_s,
            u"iMaginary"_s, u"Lilian"_s, u"LiquidSky"_s, u"LondonLiquidSky"_s, u"McSkin"_s, u"MoneyTwins"_s,
            u"Office2007Black"_s, u"Office2007Blue"_s, u"Office2007Green"_s, u"Office2007Pink"_s, u"Office2007Silver"_s,
            u"Office2010Black"_s, u"Office2010Blue"_s, u"Office2010Silver"_s, u"Pumpkin"_s, u"Seven"_s, u"Sharp"_s,
            u"Silver"_s, u"SpringTime"_s, u"Stardust"_s, u"Summer2008"_s, u"sDefaultPainters"_s, u"Valentine"_s,
            u"Xmas2008Blue"_s, u"Blueprint"_s, u"DevExpressDarkStyle"_s, u"DevExpressStyle"_s, u"HighContrast"_s,
            u"SevenClassic"_s, u"SharpPlus"_s, u"TheAsphaltWorld"_s, u"VS2010"_s, u"Whiteprint"_s, u"NoSkin"_s};
    return all;
}

QString skinName()
{
    // The stored name, even while skins are off.
    return state().name;
}

void setSkinName(const QString &name)
{
    // Stored unchecked and before apply, which reads it. While skins are off it only takes effect
    // once they are switched on.
    state().name = name;
    apply();
}

bool skinsEnabled()
{
    return state().enabled;
}

void setSkinsEnabled(bool enabled)
{
    // The name is left alone, so switching on again restores the look chosen last.
    state().enabled = enabled;
    apply();
}

} // namespace Theme
