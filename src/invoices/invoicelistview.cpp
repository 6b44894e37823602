/*
 * Collects the filters of an invoice list in a dialog and opens the preview of the matching
 * report. The student number can be typed or taken from a pick list, which fills the name boxes
 * too; that list is read when first needed and kept in m_students. runReport checks the edits,
 * then hands filters() and the mode's report name to the catalogue preview, so no invoice query is
 * built here.
 */
#include "invoicelistview.h"

#include "invoiceprint.h"
#include "studentpopup.h"

#include "ledger/students.h"
#include "reports/view/catalogpreview.h"
#include "session/prompt.h"
#include "shell/focus.h"
#include "shell/recordlogic.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace invoices {


InvoiceListDialog::InvoiceListDialog(shell::ScreenContext &ctx, InvoiceListMode mode, QWidget *parent)
    : QDialog(parent),
      m_ctx(ctx),
      m_mode(mode),
      m_student(new QLineEdit(this)),
      m_parent(new QLineEdit(this)),
      m_name(new QLineEdit(this)),
      m_surname(new QLineEdit(this)),
      m_from(new shell::NullableDateEdit(this)),
      m_to(new shell::NullableDateEdit(this)),
      m_report(new QPushButton(QStringLiteral("Rapor Al"), this))
{
    setObjectName(QStringLiteral("Tfrmfaturasorgu"));
    setWindowTitle(caption());
    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    auto *form = new QFormLayout(page);
    auto *studentRow = new QHBoxLayout;
    m_student->setMaxLength(40);
    m_student->setMaximumWidth(140);
    m_student->setToolTip(QStringLiteral("F4: öğrenci listesi"));
    QAction *pick = m_student->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(pick, &QAction::triggered, this, &InvoiceListDialog::pickStudent);
    m_parent->setReadOnly(true);
    // The box shows the picked student's KIRACIADSOYAD for information. filters() does not read
    // it, and without a focus policy the Tab key passes over it.
    m_parent->setFocusPolicy(Qt::NoFocus);
    studentRow->addWidget(m_student);
    studentRow->addWidget(m_parent, 1);
    form->addRow(QStringLiteral("Öğrenci No"), studentRow);
    m_name->setMaxLength(40);
    m_surname->setMaxLength(40);
    m_name->setToolTip(QStringLiteral("% ve _ ile arama yapılabilir."));
    m_surname->setToolTip(m_name->toolTip());
    form->addRow(QStringLiteral("Adı"), m_name);
    form->addRow(QStringLiteral("Soyadı"), m_surname);
    auto *dates = new QHBoxLayout;
    m_from->setPrompt(&ctx.prompt);
    m_to->setPrompt(&ctx.prompt);
    dates->addWidget(m_from);
    dates->addWidget(new QLabel(QStringLiteral("-"), page));
    dates->addWidget(m_to);
    dates->addStretch(1);
    form->addRow(QStringLiteral("Fatura Tarihi"), dates);
    tabs->addTab(page, QStringLiteral("Sorgu Ekranı"));

    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    buttons->addStretch(1);
    buttons->addWidget(m_report);
    buttons->addWidget(cancel);
    // In a QDialog, Enter presses an auto-default button. With that switched off, Enter in a box
    // does not start the report or cancel.
    m_report->setDefault(false);
    m_report->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(m_report, &QPushButton::clicked, this, &InvoiceListDialog::runReport);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
    shell::placeCentred(this, QSize(560, 260));
    shell::EnterMovesFocus::install(this);
    m_student->installEventFilter(this);
    m_student->setFocus();
}

// Only the number is trimmed here; name and surname go on as typed, because they become LIKE
// patterns in which a blank counts.
InvoiceListFilters InvoiceListDialog::filters() const
{
    return {m_student->text().trimmed(), m_name->text(), m_surname->text(), m_from->value(), m_to->value()};
}

// Reads the list on the first call and reuses it afterwards. m_studentsRead is set after the read,
// so a read that throws leaves it false and the next call tries again.
const QList<QVariantMap> &InvoiceListDialog::students()
{
    if (!m_studentsRead)
        shell::runShowingErrors(m_ctx.prompt, [this] {
            m_students = ledger::studentPickList(m_ctx.conn);
            m_studentsRead = true;
        });
    return m_students;
}

void InvoiceListDialog::pickStudent()
{
    // The qualified name is needed: inside the class, pickStudent alone means the member, which
    // takes no arguments. A negative result leaves the boxes as they are.
    const int chosen = invoices::pickStudent(students(), this);
    if (chosen >= 0)
        chooseStudent(chosen);
}

// Calling students() in the range check also loads the list before m_students is indexed. The name
// and surname set here act as filters too, so an invoice has to match them along with the number
// unless the user clears them.
void InvoiceListDialog::chooseStudent(int index)
{
    if (index < 0 || index >= students().size())
        return;
    const QVariantMap &s = m_students[index];
    m_student->setText(shownValue(s.value(QStringLiteral("CARIKODU"))));
    m_parent->setText(shownValue(s.value(QStringLiteral("KIRACIADSOYAD"))));
    m_name->setText(shownValue(s.value(QStringLiteral("ADI"))));
    m_surname->setText(shownValue(s.value(QStringLiteral("SOYADI"))));
    m_from->setFocus();
}

void InvoiceListDialog::runReport()
{
    if (!shell::checkedEditsAccept(this))
        return;
    // Comes before the preview, which is given the report by its name in the catalogue.
    registerReports();
    shell::ScreenContext here{m_ctx.conn, m_ctx.session, m_ctx.settings, m_ctx.prompt, this};
    reports::previewCatalogueReport(here, invoiceListReportName(m_mode), invoiceListFilters(filters()),
                                    {QStringLiteral("Aranan kriterlere uygun fatura bulunamadı."), false}, this);
}

// F4 and Alt+Down in the student box open the pick list. Returning true keeps the key from the
// box; a plain Down and other events go on to QDialog.
bool InvoiceListDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_student && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))) {
            pickStudent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace invoices
