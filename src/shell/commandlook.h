// The standard look of a screen's commands: an icon from the desktop's icon theme beside the
// caption, and the keyboard shortcut in the tool tip. Every tool bar of the screens uses it.
#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QString>

class QAction;

namespace shell {

enum class ToolCommand { First, Previous, Next, Last, New, Save, Delete, Print, Preview, Search, Refresh, Exit, Other };

// The command a caption of the record tool bars or the entry screens stands for.
ToolCommand commandOf(const QString &caption);
// From the icon theme, else the widget style's own picture; never a missing icon.
QIcon commandIcon(ToolCommand command);
QKeySequence commandShortcut(ToolCommand command);
// Sets the icon, the shortcut (window-wide) and the tool tip "Caption (Key)" of an action.
void decorate(QAction *action, ToolCommand command);
void decorate(QAction *action, const QString &caption);

}  // namespace shell
