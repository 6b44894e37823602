/*
 * Gives actions a common icon, shortcut and tooltip according to their Turkish caption. The
 * caption is looked up to get a command, the command picks a row of icon name, fallback picture
 * and key, and decorate() puts these on the action. Captions that are not in the table come out as
 * Other, and their actions are left untouched. The icon theme is settled once, when an icon is
 * first asked for.
 */
#include "commandlook.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QStyle>

namespace shell {

namespace {

struct Look {
    // Null marks a command without a look; commandIcon() then returns an empty icon and does not
    // use the fallback.
    const char *themeName;
    QStyle::StandardPixmap fallback;
    QKeySequence key;
};

Look lookOf(ToolCommand c)
{
    // No default branch, so a compiler that checks enum switches can point out a command added
    // without a look.
    switch (c) {
    case ToolCommand::First:
        return {"go-first", QStyle::SP_MediaSkipBackward, QKeySequence(Qt::ALT | Qt::Key_Home)};
    case ToolCommand::Previous:
        return {"go-previous", QStyle::SP_ArrowLeft, QKeySequence(Qt::ALT | Qt::Key_Left)};
    case ToolCommand::Next:
        return {"go-next", QStyle::SP_ArrowRight, QKeySequence(Qt::ALT | Qt::Key_Right)};
    case ToolCommand::Last:
        return {"go-last", QStyle::SP_MediaSkipForward, QKeySequence(Qt::ALT | Qt::Key_End)};
    case ToolCommand::New:
        return {"document-new", QStyle::SP_FileIcon, QKeySequence(Qt::CTRL | Qt::Key_N)};
    case ToolCommand::Save:
        return {"document-save", QStyle::SP_DialogSaveButton, QKeySequence(Qt::CTRL | Qt::Key_S)};
    case ToolCommand::Delete:
        return {"edit-delete", QStyle::SP_TrashIcon, QKeySequence(Qt::CTRL | Qt::Key_Delete)};
    case ToolCommand::Print:
        return {"document-print", QStyle::SP_FileDialogDetailedView, QKeySequence(Qt::CTRL | Qt::Key_P)};
    case ToolCommand::Preview:
        return {"document-print-preview", QStyle::SP_FileDialogContentsView, QKeySequence()};
    case ToolCommand::Search:
        return {"edit-find", QStyle::SP_FileDialogContentsView, QKeySequence(Qt::CTRL | Qt::Key_F)};
    case ToolCommand::Refresh:
        return {"view-refresh", QStyle::SP_BrowserReload, QKeySequence(Qt::Key_F5)};
    case ToolCommand::Exit:
        return {"application-exit", QStyle::SP_DialogCloseButton, QKeySequence()};
    case ToolCommand::Other:
        break;
    }
    return {nullptr, QStyle::SP_CustomBase, QKeySequence()};
}

// Shortcuts keep clear of the keys grids and tab pages use (F2 edits a cell, Ctrl+PgUp turns
// a page, Ctrl+Home goes to the first cell).

// The desktop's theme when it has the icons, else the Adwaita theme the set-up installs.
void chooseTheme()
{
    static bool chosen = false;
    if (chosen)
        return;
    // Set before the search, so a machine with neither theme is not searched again for each icon.
    chosen = true;
    // One common icon stands for the whole theme: a named theme that lacks document-save counts as
    // unusable.
    if (QIcon::themeName().isEmpty() || QIcon::fromTheme(QStringLiteral("document-save")).isNull()) {
        const QString before = QIcon::themeName();
        QIcon::setThemeName(QStringLiteral("Adwaita"));
        // Adwaita is not there either: the earlier name goes back, and commandIcon() can still use
        // the style's pictures.
        if (QIcon::fromTheme(QStringLiteral("document-save")).isNull())
            QIcon::setThemeName(before);
    }
}

}  // namespace

ToolCommand commandOf(const QString &caption)
{
    // Matched whole and by exact case, so a new wording needs its own entry; several captions may
    // share a command, as Yazdır and Raporla both print.
    static const QHash<QString, ToolCommand> byCaption{
        {QStringLiteral("İlk"), ToolCommand::First},          {QStringLiteral("İlk Kayıt"), ToolCommand::First},
        {QStringLiteral("Önce"), ToolCommand::Previous},      {QStringLiteral("Önceki Kayıt"), ToolCommand::Previous},
        {QStringLiteral("Sonra"), ToolCommand::Next},         {QStringLiteral("Sonraki Kayıt"), ToolCommand::Next},
        {QStringLiteral("Son"), ToolCommand::Last},           {QStringLiteral("Son Kayıt"), ToolCommand::Last},
        {QStringLiteral("Yeni"), ToolCommand::New},           {QStringLiteral("Yeni Kayıt"), ToolCommand::New},
        {QStringLiteral("Kaydet"), ToolCommand::Save},        {QStringLiteral("Bilgileri Kaydet"), ToolCommand::Save},
        {QStringLiteral("Sil"), ToolCommand::Delete},         {QStringLiteral("Kayıt Sil"), ToolCommand::Delete},
        {QStringLiteral("Yazdır"), ToolCommand::Print},       {QStringLiteral("Raporla"), ToolCommand::Print},
        {QStringLiteral("Önizleme"), ToolCommand::Preview},   {QStringLiteral("Ara"), ToolCommand::Search},
        {QStringLiteral("Kayıt Ara"), ToolCommand::Search}, {QStringLiteral("Kayıt Arama"), ToolCommand::Search},
        {QStringLiteral("Öğrenci Bilgilerini Yazdır"), ToolCommand::Print},   {QStringLiteral("Yenile"), ToolCommand::Refresh},
        {QStringLiteral("Makbuz Bas"), ToolCommand::Print},   {QStringLiteral("Toplu Senet Bas"), ToolCommand::Print},
        {QStringLiteral("Borç Listesi"), ToolCommand::Preview},
        {QStringLiteral("Çıkış"), ToolCommand::Exit},         {QStringLiteral("Kapat"), ToolCommand::Exit},
    };
    return byCaption.value(caption.trimmed(), ToolCommand::Other);
}

QIcon commandIcon(ToolCommand command)
{
    const Look look = lookOf(command);
    if (!look.themeName)
        return {};
    chooseTheme();
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(look.themeName));
    // A theme icon can be non-null and still have no picture in it, so the sizes are checked too.
    // The style needs a running application; without one the icon stays as found.
    if ((icon.isNull() || icon.availableSizes().isEmpty()) && qApp)
        icon = QApplication::style()->standardIcon(look.fallback);
    return icon;
}

QKeySequence commandShortcut(ToolCommand command) { return lookOf(command).key; }

void decorate(QAction *action, ToolCommand command)
{
    if (command == ToolCommand::Other)
        return;
    action->setIcon(commandIcon(command));
    const QKeySequence key = commandShortcut(command);
    // Starts from the text, not the old tooltip, so decorating twice does not add the key twice.
    QString tip = action->text();
    if (!key.isEmpty()) {
        // A shortcut the action already has stays, and the tip shows that one: Kaydet reads Kaydet
        // (Ctrl+S) unless another key was given.
        if (action->shortcut().isEmpty()) {
            action->setShortcut(key);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        tip += QStringLiteral(" (%1)").arg(action->shortcut().toString(QKeySequence::NativeText));
    } else if (command == ToolCommand::Exit) {
        tip += QStringLiteral(" (Esc)");
    }
    action->setToolTip(tip);
}

void decorate(QAction *action, const QString &caption) { decorate(action, commandOf(caption)); }

}  // namespace shell
