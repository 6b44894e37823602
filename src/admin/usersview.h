// The users dialog "Kullanıcı Kayıt Ekranı".
#pragma once

#include "users.h"

#include "shell/screens.h"

#include <QDialog>
#include <QHash>

class QAction;
class QLineEdit;
class QTableView;

namespace shell {
class NumberEdit;
class PictureBox;
class RecordBinder;
class RecordListModel;
}

namespace admin {

using shell::NumberEdit;

class UsersDialog : public QDialog {
    Q_OBJECT
public:
    explicit UsersDialog(shell::ScreenContext &context);

    UsersLogic &logic() { return m_logic; }
    QAction *action(const QString &caption) const;
    QLineEdit *passwordEdit() const { return m_password; }
    QTableView *grid() const { return m_grid; }
    // The edit of a column, for tests and focus.
    QWidget *field(const QString &column) const;
    void refresh();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QAction *addCommand(const QString &caption, const QKeySequence &key, bool keepsTyping,
                        const std::function<void()> &run);
    // The typed password becomes the row's hash before any command posts the row.
    void takePassword();

    shell::ScreenContext &m_context;
    UsersLogic m_logic;
    shell::RecordBinder *m_binder;
    shell::RecordListModel *m_model;
    QTableView *m_grid;
    QLineEdit *m_password;
    shell::PictureBox *m_photo;
    QList<NumberEdit *> m_numbers;
    QHash<QString, QAction *> m_actions;
};

}  // namespace admin
