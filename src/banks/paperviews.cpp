/*
 * Shows one cheque or note as a form and turns its buttons into PaperLogic calls. The constructor
 * builds the frame and the buttons; start() opens the paper, builds the bound fields and must
 * succeed before the dialog is run. Fields reach the record through the binder, except the amount,
 * which load() shows as money text and commitAmount() parses back. Saving and printing therefore
 * commit the amount first, and the form is loaded again from the record whenever the dialog stays
 * open.
 */
#include "paperviews.h"

#include "banklogic.h"
#include "bankprint.h"
#include "reports/view/catalogpreview.h"
#include "session/prompt.h"
#include "session/session.h"
#include "session/settings.h"
#include "shell/focus.h"
#include "shell/format.h"
#include "shell/recordtoolbar.h"
#include "shell/screens.h"
#include "shell/widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace banks {

// The logic keeps references into the context, so the context must outlive the dialog.
PaperDialog::PaperDialog(shell::ScreenContext &context, PaperKind kind)
    : QDialog(context.parent), m_context(context), m_logic(context.conn, context.prompt, context.session, kind)
{
    const bool cheque = kind == PaperKind::Cheque;
    setWindowTitle(paperKindName(kind));
    setObjectName(cheque ? QStringLiteral("Tfrmcekislemi") : QStringLiteral("Tfrmsenetislemi"));
    auto *layout = new QVBoxLayout(this);
    // Stays empty until start(), because the fields are bound to a record that exists only after
    // PaperLogic::open().
    m_formPlace = new QWidget(this);
    layout->addWidget(m_formPlace);

    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(QStringLiteral("Kaydet"), this);
    auto *remove = new QPushButton(QStringLiteral("Sil"), this);
    m_print = new QPushButton(cheque ? QStringLiteral("Çek Basımı") : QStringLiteral("Senet Basımı"), this);
    auto *cancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    buttons->addStretch();
    for (QPushButton *b : {save, remove, m_print, cancel}) {
        // In a QDialog, Enter would press an auto-default button; here Enter is meant to move on
        // to the next field.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // A refused date or amount stops the print before anything is stored. load() follows even a
    // print that failed, since printRows() may have stored or relinked the row by then.
    connect(m_print, &QPushButton::clicked, this, [this] {
        if (!shell::checkedEditsAccept(this) || !commitAmount())
            return;
        print();
        load();
    });

    connect(save, &QPushButton::clicked, this, [this] {
        // A date box still holding an impossible date would save the date it showed before.
        if (!shell::checkedEditsAccept(this))
            return;
        if (!commitAmount()) {
            m_amount->setFocus();
            return;
        }
        if (m_logic.save()) {
            accept();
            return;
        }
        // The save was refused, so the form shows the record again and the focus goes to the field
        // save() insists on, the bank or the note number.
        load();
        if (m_required)
            m_required->setFocus();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // Afterwards the current row may be another paper or a new one, so the form is loaded
        // whatever the result.
        m_logic.remove();
        load();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_logic.cancel();
        reject();
    });
}

// Meant to run once per dialog, as it creates the binder and the form layout. On false nothing has
// been built.
bool PaperDialog::start()
{
    if (!m_logic.open())
        return false;
    const bool cheque = m_logic.kind() == PaperKind::Cheque;
    // The binder works on the object that open() created; opening the logic again would replace
    // that object underneath it.
    m_binder = new shell::RecordBinder(m_logic.record(), this);
    auto *form = new QFormLayout(m_formPlace);
    // Creates, names, adds and binds a text box in one step, with the column as its object name.
    // Captions are read as UTF-8 for their Turkish letters, while column names are plain ASCII.
    auto line = [this, form](const char *column, const char *caption) {
        auto *e = new QLineEdit(m_formPlace);
        e->setObjectName(QString::fromLatin1(column));
        form->addRow(QString::fromUtf8(caption), e);
        m_binder->bind(QString::fromLatin1(column), e);
        return e;
    };
    auto date = [this, form](const char *column, const char *caption) {
        auto *d = new shell::NullableDateEdit(m_formPlace);
        d->setPrompt(&m_context.prompt);
        form->addRow(QString::fromUtf8(caption), d);
        m_binder->bind(QString::fromLatin1(column), d);
    };

    if (cheque) {
        m_first = line("YERI", "Keşide Yeri");
        date("TARIHI", "Keşide Tarihi");
        auto *bank = new QComboBox(m_formPlace);
        bank->setObjectName(QStringLiteral("BANKANO"));
        // Editable, so a bank outside the list can be typed.
        bank->setEditable(true);
        bank->addItems(chequeBankNames());
        // Adding items to an empty combo box selects the first one; -1 undoes that, so a cheque
        // without a bank does not seem to name one.
        bank->setCurrentIndex(-1);
        form->addRow(QStringLiteral("Banka"), bank);
        m_binder->bind(QStringLiteral("BANKANO"), bank);
        m_required = bank;
        line("SUBE", "Şubesi");
        line("HESAPNO", "Hesap No");
        line("CEKSENETNO", "Çek No");
    } else {
        m_first = line("CEKSENETNO", "Senet No");
        m_required = m_first;
        date("TARIHI", "Ödeme Tarihi");
        date("DUZENLENMETARIHI", "Düzenlenme Tarihi");
    }

    auto *amountRow = new QHBoxLayout;
    m_amount = new QLineEdit(m_formPlace);
    m_amount->setAlignment(Qt::AlignRight);
    auto *currency = new QComboBox(m_formPlace);
    currency->addItems(currencies());
    amountRow->addWidget(m_amount, 1);
    amountRow->addWidget(currency);
    form->addRow(QStringLiteral("Tutar"), amountRow);
    m_binder->bind(QStringLiteral("BIRIMI"), currency);
    // A parsed amount is no longer a pending edit, so the modified flag is cleared; after a failed
    // parse it stays set.
    connect(m_amount, &QLineEdit::editingFinished, this, [this] {
        if (commitAmount())
            m_amount->setModified(false);
    });

    if (!cheque) {
        line("KEFILADSOYAD", "Kefil Ad Soyad");
        line("KEFILTCKIMLIK", "Kefil TC Kimlik No");
        line("VERGIDAIRESI", "Kefil Vergi Dairesi");
        line("VERGINO", "Vergi No");
    }
    // Read-only because ISLEMAD decides which of the two screens finds the row.
    line("ISLEMAD", "İşlem")->setReadOnly(true);
    line("SIRA", "Sıra")->setReadOnly(true);

    shell::EnterMovesFocus::install(this);
    load();
    m_first->setFocus();
    return true;
}

bool PaperDialog::print()
{
    const QList<QVariantMap> rows = m_logic.printRows();
    // The list is empty both after a failed save and when there are no papers. isEditing() tells
    // the two apart, as a failed save leaves the edit open.
    if (rows.isEmpty()) {
        // A row that could not be stored has shown its error already.
        if (!m_logic.record().isEditing())
            m_context.prompt.information(NoPaperMessage);
        return false;
    }
    // The rows fetched above are not handed on: the report gets the student and the link as text
    // filters.
    reports::Filters filters;
    filters.set(QStringLiteral("CurrentStudentId"), QString::number(m_logic.studentId()));
    filters.set(QStringLiteral("PaymentRowId"), QString::number(m_logic.link()));
    registerReports();  // a no-op once the program registered its reports
    return reports::previewCatalogueReport(m_context, templateName(m_logic.kind()), filters, {NoPaperMessage}, this);
}

void PaperDialog::load()
{
    m_binder->load();
    shell::showMoneyText(m_amount, m_logic, QStringLiteral("TUTAR"));
}

// Has to run before save() or printRows(), which take TUTAR from the record and not from the box.
bool PaperDialog::commitAmount()
{
    return shell::storeMoneyText(m_amount, m_logic, QStringLiteral("TUTAR"), m_context.prompt);
}

}  // namespace banks
