/*
 * Shows the staff list above a form for the current user and turns clicks and keys into UsersLogic
 * commands. A command first checks the typed numbers and hands over the password, then runs, and
 * then refresh() reloads the form, photograph and grid from the logic. The widgets thus follow the
 * logic's current row and not the other way round. Closing skips the check and the password, since
 * it throws unsaved typing away.
 */
#include "usersview.h"

#include "fields.h"

#include "db/dberror.h"
#include "session/prompt.h"
#include "shell/focus.h"
#include "shell/pictures.h"
#include "shell/recordmodel.h"
#include "shell/recordtoolbar.h"
#include "shell/widgets.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace admin {

namespace {

// Puts two widgets side by side in one form row. The new widget has no parent yet; the layout it
// is added to gives it one, and it then owns both fields.
QWidget *pair(QWidget *a, QWidget *b)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(a);
    l->addWidget(b);
    return w;
}

}  // namespace

UsersDialog::UsersDialog(shell::ScreenContext &context)
    : QDialog(context.parent),
      m_context(context),
      m_logic(context.conn, context.session, context.prompt),
      m_binder(new shell::RecordBinder(m_logic, this)),
      m_model(new shell::RecordListModel(m_logic,
                                         {{QStringLiteral("AD"), QStringLiteral("Adı")},
                                          {QStringLiteral("TCKIMLIK"), QStringLiteral("T.C Kimlik No")},
                                          {QStringLiteral("BABAAD"), QStringLiteral("Baba Adı")},
                                          {QStringLiteral("CEPTEL"), QStringLiteral("Cep Tel")},
                                          {QStringLiteral("EMAIL"), QStringLiteral("E-Mail")},
                                          {QStringLiteral("OGDURUMU"), QStringLiteral("Öğrenim Durumu")},
                                          {QStringLiteral("UYRUGU"), QStringLiteral("Uyruğu")},
                                          {QStringLiteral("ISTIHDAM"), QStringLiteral("İstihdam")}},
                                         this)),
      m_grid(new QTableView(this)),
      m_password(new QLineEdit(this)),
      m_photo(new shell::PictureBox(context.prompt, shell::PictureBox::FileKind::BitmapOnly, this))
{
    setObjectName(QStringLiteral("UsersDialog"));
    setWindowTitle(usersCaption());

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Commands added this way keep what was typed: the numbers are checked and the password is
    // taken before they run.
    auto add = [&](const QString &caption, const QKeySequence &key, const std::function<void()> &run) {
        bar->addAction(addCommand(caption, key, true, run));
    };
    add(QStringLiteral("İlk Kayıt"), {}, [this] { m_logic.goFirst(); });
    add(QStringLiteral("Önceki Kayıt"), {}, [this] { m_logic.goPrevious(); });
    add(QStringLiteral("Sonraki Kayıt"), {}, [this] { m_logic.goNext(); });
    add(QStringLiteral("Son Kayıt"), {}, [this] { m_logic.goLast(); });
    bar->addSeparator();
    add(QStringLiteral("Yeni"), QKeySequence(Qt::Key_F10), [this] { m_logic.newUser(); });
    add(QStringLiteral("Bilgileri Kaydet"), QKeySequence(Qt::Key_F2), [this] { m_logic.saveUser(); });
    add(QStringLiteral("Üye Kaydını Sil"), {}, [this] { m_logic.deleteUser(); });
    bar->addSeparator();
    // Closing passes false, so a number that cannot be accepted does not keep the user in the
    // window.
    bar->addAction(addCommand(QStringLiteral("Kapat"), {}, false, [this] {
        m_logic.close();
        accept();
    }));

    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    shell::widenToHeaders(m_grid);
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex &index) {
        // A click on the row already shown changes nothing. While editing it goes on, since goTo()
        // is what posts the edited row.
        if (index.row() == m_logic.currentIndex() && !m_logic.isEditing())
            return;
        // Comes before the move: the password belongs to the user being left, and refresh()
        // empties the edit.
        takePassword();
        try {
            m_logic.goTo(index.row());
        } catch (const db::DbError &e) {
            m_context.prompt.error(e.message());
        }
        refresh();
    });

    // The edits are created without a parent and get one when the form takes them in. Binding by
    // column name is what lets refresh() fill them and field() find them.
    auto text = [&](const QString &column) {
        auto *e = new QLineEdit;
        m_binder->bind(column, e);
        return e;
    };
    auto whole = [&](const QString &column) {
        auto *e = new NumberEdit(m_logic, column, NumberEdit::Kind::Whole, m_context.prompt);
        e->setObjectName(column);
        m_binder->bind(column, e);
        return e;
    };
    auto *general = new QWidget;
    auto *form = new QFormLayout;
    auto *id = text(QStringLiteral("SIRA"));
    // The key is shown but cannot be typed over, and the focus passes it by.
    id->setReadOnly(true);
    id->setFocusPolicy(Qt::NoFocus);
    form->addRow(QStringLiteral("Adı Soyadı"), pair(text(QStringLiteral("AD")), text(QStringLiteral("SOYAD"))));
    form->addRow(QStringLiteral("Sıra"), id);
    form->addRow(QStringLiteral("T.C. Kimlik No"), text(QStringLiteral("TCKIMLIK")));
    form->addRow(QStringLiteral("Baba Adı"), text(QStringLiteral("BABAAD")));
    form->addRow(QStringLiteral("Adres"), text(QStringLiteral("ADRES1")));
    form->addRow(QStringLiteral("Tel - Fax"), pair(whole(QStringLiteral("TEL1")), whole(QStringLiteral("FAX"))));
    form->addRow(QStringLiteral("E-Mail"), text(QStringLiteral("EMAIL")));
    form->addRow(QStringLiteral("Kullanıcı Adı"), text(QStringLiteral("KULLANICI")));
    // Not bound to PAROLA like the other edits, because the column holds a hash. The typed text
    // goes through takePassword() instead.
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Parola"), m_password);
    form->addRow(QStringLiteral("Banka Adı"), pair(text(QStringLiteral("BANKAAD")), text(QStringLiteral("HESAPNO"))));
    form->addRow(QStringLiteral("Öğrenim Durumu"), text(QStringLiteral("OGDURUMU")));
    form->addRow(QStringLiteral("Uyruğu"), text(QStringLiteral("UYRUGU")));
    form->addRow(QStringLiteral("İstihtam Durumu"), text(QStringLiteral("ISTIHDAM")));

    m_photo->setMinimumSize(150, 180);
    m_photo->setFrameShape(QFrame::Box);
    // Only hands the bytes to the logic, which keeps them until the row is saved; nothing is
    // written to the database here.
    connect(m_photo, &shell::PictureBox::pictureChanged, this, [this](const QByteArray &bytes) {
        m_logic.setPhoto(bytes);
    });
    auto *addPhoto = new QPushButton(QStringLiteral("Resim Ekle"));
    auto *removePhoto = new QPushButton(QStringLiteral("Resim Sil"));
    // Without this, Enter in a field could press a photo button, as push buttons in a QDialog are
    // auto-default.
    addPhoto->setAutoDefault(false);
    removePhoto->setAutoDefault(false);
    connect(addPhoto, &QPushButton::clicked, m_photo, &shell::PictureBox::addFromFile);
    connect(removePhoto, &QPushButton::clicked, m_photo, &shell::PictureBox::clearPicture);
    auto *photoColumn = new QVBoxLayout;
    photoColumn->addWidget(m_photo);
    photoColumn->addWidget(addPhoto);
    photoColumn->addWidget(removePhoto);
    photoColumn->addStretch();
    auto *generalLayout = new QHBoxLayout(general);
    generalLayout->addLayout(form, 1);
    generalLayout->addLayout(photoColumn);

    auto *tabs = new QTabWidget;
    tabs->addTab(general, QStringLiteral("Genel Bilgiler"));

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_grid);
    split->addWidget(tabs);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(split);

    shell::EnterMovesFocus::install(this);
    // A database error while loading the first row is shown, and the dialog is still built.
    try {
        m_logic.show();
    } catch (const db::DbError &e) {
        context.prompt.error(e.message());
    }
    refresh();
    resize(820, 640);
}

// Creates the action for one command and wraps `run` in the steps shared by the commands: check
// the numbers, take the password, run, refresh. With `keepsTyping` false the first two are left
// out.
QAction *UsersDialog::addCommand(const QString &caption, const QKeySequence &key, bool keepsTyping,
                                 const std::function<void()> &run)
{
    auto *a = new QAction(caption, this);
    if (!key.isEmpty()) {
        // The window context together with adding the action to the dialog makes the key work
        // whichever field has the focus. Commands without a key are reached through the toolbar
        // only.
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    m_actions.insert(caption, a);
    connect(a, &QAction::triggered, this, [this, run, keepsTyping] {
        // A number the row cannot hold is never stored as another one.
        if (keepsTyping && !shell::checkedEditsAccept(this))
            return;
        if (keepsTyping)
            takePassword();
        // An exception must not leave a Qt slot, so a database error is shown here. refresh()
        // follows in either case and brings the form back in line with the logic.
        try {
            run();
        } catch (const db::DbError &e) {
            m_context.prompt.error(e.message());
        }
        refresh();
    });
    return a;
}

// Captions are the keys, so they must be unique and match exactly; an unknown one gives a null
// pointer.
QAction *UsersDialog::action(const QString &caption) const { return m_actions.value(caption); }

QWidget *UsersDialog::field(const QString &column) const { return m_binder->widget(column); }

void UsersDialog::takePassword()
{
    // An empty edit means the password is left alone, so the row is not put into edit mode for it.
    if (m_password->text().isEmpty())
        return;
    m_logic.setPassword(m_password->text());
    // Cleared also when the password was refused, so the same text is not offered again with the
    // next command.
    m_password->clear();
}

// Reloads the widgets from the logic after a command or click. The password edit is emptied each
// time, so text typed for one user cannot reach the next.
void UsersDialog::refresh()
{
    m_binder->load();
    m_password->clear();
    // Asked anew for each row, because the answer depends on the user shown: an ordinary user
    // finds the edit enabled on their own row and on a new one.
    const bool mayChange = m_logic.mayChangePassword();
    m_password->setEnabled(mayChange);
    m_password->setPlaceholderText(!mayChange               ? QStringLiteral("(yalnız yönetici değiştirebilir)")
                                   : m_logic.hasPassword() ? QStringLiteral("(kayıtlı; değiştirmek için yeni parolayı yazın)")
                                                           : QString());
    try {
        m_photo->setPicture(m_logic.photo());
    } catch (const db::DbError &e) {
        // The box is emptied when reading fails, so the photograph of the user shown before does
        // not stay beside this one.
        m_photo->setPicture({});
        m_context.prompt.error(e.message());
    }
    // The model is brought up to date before a row is selected, so the index refers to the current
    // list. selectRow() does not emit clicked(), so the click handler above is not entered again.
    m_model->refresh();
    if (m_logic.currentIndex() >= 0 && m_logic.state() != UsersLogic::State::Insert)
        m_grid->selectRow(m_logic.currentIndex());
    else
        m_grid->clearSelection();
}

void UsersDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape does the same as "Kapat". It returns without calling the base class, whose own
    // handling of Escape would reject the dialog without m_logic.close() dropping the unsaved row.
    if (event->key() == Qt::Key_Escape) {
        m_logic.close();
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace admin
