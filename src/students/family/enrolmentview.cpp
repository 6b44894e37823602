/*
 * Shows one dialog for both withdrawal and re-admission, with a Kind that selects its fields and
 * what "Tamam" does. The user opens the pick grid from the pick box; the chosen row goes to
 * EnrolmentLogic::pick(), and the boxes are then filled from picked(). accept() calls withdraw()
 * or readmit() and lets the Outcome decide whether the dialog closes. The grid model reads the
 * logic's list directly and announces no changes to it, so load() must have run before the grid is
 * opened.
 */
#include "enrolmentview.h"

#include "shell/focus.h"
#include "shell/widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace students::family {

namespace {

// Whole ids go through qint64 because QString::number(double) keeps six significant digits:
// 1234567 would come out as 1.23457e+06. An id of 12.5 fails the comparison and is printed as a
// double.
QString idText(double id)
{
    return id == static_cast<double>(static_cast<qint64>(id)) ? QString::number(static_cast<qint64>(id)) : QString::number(id);
}

QLineEdit *displayBox(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    // Leaves the box out of the Tab order, while a click still allows its text to be selected and
    // copied.
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

// Opens the pick grid from the pick box with F4 or Alt+Down, as a drop-down does.
class DropDownKeys : public QObject {
public:
    DropDownKeys(QObject *parent, std::function<void()> open) : QObject(parent), m_open(std::move(open)) {}

protected:
    // Returning true consumes the key, so the line edit does not see it as well. Other events go
    // on to the base class, which lets them through.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier))) {
                m_open();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_open;
};

}  // namespace

StudentPickModel::StudentPickModel(const EnrolmentLogic &logic, QStringList headings, QObject *parent)
    : QAbstractTableModel(parent), m_logic(logic), m_headings(std::move(headings))
{
}

int StudentPickModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so any valid parent gets 0; columnCount() does the same.
    return parent.isValid() ? 0 : static_cast<int>(m_logic.students().size());
}

int StudentPickModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : static_cast<int>(m_headings.size()); }

QVariant StudentPickModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_logic.students().size())
        return {};
    const PickedStudent &s = m_logic.students()[index.row()];
    // The case numbers follow the order of the headings given in the EnrolmentDialog constructor.
    // Moving a heading there means moving its case here, or a column shows the wrong field.
    switch (index.column()) {
    case 0: return s.number.toString();
    case 1: return s.teacher;
    case 2: return s.name;
    case 3: return s.surname;
    case 4: return s.state;
    case 5: return s.school.toString();
    default: return {};
    }
}

QVariant StudentPickModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= m_headings.size())
        return {};
    return m_headings[section];
}

// m_number, m_date and m_decision are made for one Kind only and stay null for the other:
// withdrawal has the date and the decision number, re-admission has the student number. Code that
// uses them must test the pointer or m_kind first.
EnrolmentDialog::EnrolmentDialog(EnrolmentLogic &logic, Kind kind, QWidget *parent)
    : QDialog(parent),
      m_logic(logic),
      m_kind(kind),
      m_model(new StudentPickModel(
          logic,
          {QStringLiteral("Öğrenci No"),
           kind == Kind::Withdrawal ? QStringLiteral("Sor. Öğretmen") : QStringLiteral("Sorumlu Öğretmen"),
           QStringLiteral("Adı"), QStringLiteral("Soyadı"), QStringLiteral("Durumu"), QStringLiteral("Okul")},
          this)),
      m_pick(new QLineEdit(this)),
      m_dropDown(new QToolButton(this)),
      m_teacher(displayBox(this)),
      m_fullName(displayBox(this))
{
    const bool withdrawal = kind == Kind::Withdrawal;
    setWindowTitle(withdrawal ? withdrawalCaption() : readmissionCaption());

    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    auto *form = new QFormLayout(page);

    // The pick box holds the picked card's id; it is filled from the grid only.
    m_pick->setReadOnly(true);
    m_pick->setPlaceholderText(QStringLiteral("F4: öğrenci listesi"));
    m_dropDown->setText(QStringLiteral("▼"));
    // A click on the arrow leaves the keyboard focus where it was.
    m_dropDown->setFocusPolicy(Qt::NoFocus);
    auto *pickRowLayout = new QHBoxLayout;
    pickRowLayout->addWidget(m_pick, 1);
    pickRowLayout->addWidget(m_dropDown);
    form->addRow(QStringLiteral("Öğrenci No"), pickRowLayout);
    connect(m_dropDown, &QToolButton::clicked, this, &EnrolmentDialog::openPicker);
    // The filter is a child of the pick box and is deleted with it.
    m_pick->installEventFilter(new DropDownKeys(m_pick, [this] { openPicker(); }));
    // Enter opens the grid only while nothing is picked; after a pick it no longer does.
    connect(m_pick, &QLineEdit::returnPressed, this, [this] {
        if (!m_logic.hasPick())
            openPicker();
    });

    if (withdrawal) {
        form->addRow(QStringLiteral("Sor. Öğretmen"), m_teacher);
        form->addRow(QStringLiteral("Adı Soyadı"), m_fullName);
        m_date = new shell::NullableDateEdit(page);
        // The leaving date starts as today and can be changed before "Tamam".
        m_date->setValue(QDate::currentDate());
        m_date->setPrompt(&m_logic.prompt());
        form->addRow(QStringLiteral("Çıkış Tarihi"), m_date);
        m_decision = new QLineEdit(page);
        m_decision->setMaxLength(20);
        form->addRow(QStringLiteral("Yön. Karar No"), m_decision);
    } else {
        m_number = displayBox(page);
        form->addRow(QStringLiteral("Öğrenci No"), m_number);
        form->addRow(QStringLiteral("Adı Soyadı"), m_fullName);
        form->addRow(QStringLiteral("Sor. Öğretmen"), m_teacher);
    }
    tabs->addTab(page, withdrawal ? QStringLiteral("Ayrılan Öğrenci İşlemi") : QStringLiteral("Öğrenciyi Geri Alma İşlemi"));

    auto *ok = new QPushButton(QStringLiteral("Tamam"), this);
    auto *exit = new QPushButton(QStringLiteral("Çıkış"), this);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a line edit
    // could press one of them. Turning this off for both leaves Enter free for opening the picker
    // and for EnterMovesFocus.
    ok->setAutoDefault(false);
    exit->setAutoDefault(false);
    // accept() is virtual, so the click reaches the override below, with its checks, before the
    // dialog can close.
    connect(ok, &QPushButton::clicked, this, &EnrolmentDialog::accept);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(exit);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    resize(460, withdrawal ? 260 : 220);
    shell::EnterMovesFocus::install(this);
    m_pick->setFocus();
}

// The popup lives on the stack and exec() waits for it, so the chosen row is read before it is
// destroyed. The model belongs to the dialog and is used again the next time.
void EnrolmentDialog::openPicker()
{
    shell::LookupPopup popup(m_model, this);
    popup.setWindowTitle(QStringLiteral("Öğrenci Seç"));
    popup.view()->horizontalHeader()->setStretchLastSection(true);
    popup.view()->verticalHeader()->hide();
    // A chosen row counts even if the popup did not end as accepted. Accepted without a row passes
    // a negative number on, which pick() ignores.
    if (popup.exec() == QDialog::Accepted || popup.chosenRow() >= 0)
        pickRow(popup.chosenRow());
}

void EnrolmentDialog::pickRow(int row)
{
    m_logic.pick(row);
    // Read back from the logic, not from `row`: after a row out of range the boxes show the
    // earlier pick again, and with no pick at all they stay as they are.
    const PickedStudent *s = m_logic.picked();
    if (!s)
        return;
    m_pick->setText(idText(s->id));
    m_teacher->setText(s->teacher);
    m_fullName->setText(s->fullName());
    if (m_number)
        m_number->setText(s->number.toString());
    // The focus moves on to what is left to fill in. Only withdrawal has a decision box;
    // re-admission goes to the name for a last look.
    if (m_decision)
        m_decision->setFocus();
    else
        m_fullName->setFocus();
}

void EnrolmentDialog::accept()
{
    // An impossible date still in its box would store the date it showed before.
    if (!shell::checkedEditsAccept(this))
        return;
    // m_date and m_decision exist only for withdrawal, so the test of m_kind also keeps null
    // pointers from being used.
    const EnrolmentLogic::Outcome outcome =
        m_kind == Kind::Withdrawal ? m_logic.withdraw(m_date->value(), m_decision->text()) : m_logic.readmit();
    switch (outcome) {
    case EnrolmentLogic::Outcome::Done:
        // The class name is needed: a plain accept() would call this override again without end.
        QDialog::accept();
        break;
    case EnrolmentLogic::Outcome::Refused:
        QDialog::reject();
        break;
    case EnrolmentLogic::Outcome::StayOpen:
        // The dialog stays open with its fields as typed, and the focus returns to the pick box
        // for another choice.
        m_pick->setFocus();
        break;
    }
}

}  // namespace students::family
