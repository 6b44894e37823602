#include "recordbinder.h"

#include "db/notes.h"
#include "numberedit.h"
#include "pictures.h"
#include "rowsource.h"
#include "widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimeEdit>

#include <cmath>

namespace shell {

namespace {

// Whole numbers kept in FLOAT columns show without a decimal point.
QString shownText(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double && std::isfinite(v.toDouble()) && v.toDouble() == std::floor(v.toDouble()) &&
        std::abs(v.toDouble()) < 1e15)
        return QString::number(v.toDouble(), 'f', 0);
    return v.toString();
}

}  // namespace

// Notes are kept as Markdown: rich (bold, italics, lists) yet short enough for the column,
// where Qt's HTML would fill its 2000 characters after a few lines.
QString RecordBinder::noteText(const QTextEdit *t) { return t->document()->isEmpty() ? QString() : t->toMarkdown().trimmed(); }

void RecordBinder::showNote(QTextEdit *t, const QString &text)
{
    db::setNote(*t, text);
}

namespace {

// A text the column cannot hold is not typed at all (a box's own smaller limit stays).
void stopAtColumnLength(QLineEdit *edit, int length)
{
    if (length > 0 && edit->inputMask().isEmpty() && edit->maxLength() > length)
        edit->setMaxLength(length);
}

}  // namespace

RecordBinder::RecordBinder(RowSource &source, QObject *parent) : QObject(parent), m_source(source) {}

void RecordBinder::changed(const QString &column, const QVariant &value)
{
    if (m_loading)
        return;
    m_source.setValue(column, value);
    emit edited(column);
}

void RecordBinder::bind(const QString &column, QWidget *w)
{
    m_widgets.insert(column, w);
    auto set = [this, column](const QVariant &v) { changed(column, v); };
    // A date editor is a line edit too; its value is the date, not the text.
    if (auto *n = qobject_cast<NumberEdit *>(w)) {
        // A number box stores only a text it can take, itself.
        connect(n, &NumberEdit::stored, this, [this, column] {
            if (!m_loading)
                emit edited(column);
        });
    } else if (auto *d = qobject_cast<shell::NullableDateEdit *>(w)) {
        // An emptied box is no date (NULL), not an invalid one the database refuses.
        connect(d, &shell::NullableDateEdit::dateChanged, this,
                [set, d] { set(d->value().isValid() ? QVariant(d->value()) : QVariant()); });
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        stopAtColumnLength(e, m_source.textLength(column));
        connect(e, &QLineEdit::textEdited, this, [set](const QString &t) { set(t); });
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        if (c->lineEdit())
            stopAtColumnLength(c->lineEdit(), m_source.textLength(column));
        connect(c, &QComboBox::currentTextChanged, this, [set](const QString &t) { set(t); });
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        connect(t, &QTextEdit::textChanged, this, [set, t] { set(noteText(t)); });
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        connect(p, &QPlainTextEdit::textChanged, this, [set, p] { set(p->toPlainText()); });
    } else if (auto *b = qobject_cast<QCheckBox *>(w)) {
        connect(b, &QCheckBox::toggled, this, [set](bool on) { set(on ? QStringLiteral("True") : QStringLiteral("False")); });
    } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
        connect(s, &QSpinBox::valueChanged, this, [set](int v) { set(v); });
    } else if (auto *tm = qobject_cast<QTimeEdit *>(w)) {
        connect(tm, &QTimeEdit::timeChanged, this, [set](const QTime &v) { set(v); });
    } else if (auto *pic = qobject_cast<PictureBox *>(w)) {
        connect(pic, &PictureBox::pictureChanged, this,
                [set](const QByteArray &bytes) { set(bytes.isEmpty() ? QVariant() : QVariant(bytes)); });
    }
}

void RecordBinder::load()
{
    m_loading = true;
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        QWidget *w = it.value();
        if (!w)
            continue;
        const QVariant v = m_source.value(it.key());
        if (auto *n = qobject_cast<NumberEdit *>(w)) {
            n->load();
        } else if (auto *d = qobject_cast<NullableDateEdit *>(w)) {
            d->setValue(v.toDate());
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->setText(shownText(v));
        } else if (auto *c = qobject_cast<QComboBox *>(w)) {
            // A stored value outside the list is shown as it is.
            const QString text = v.toString();
            int i = c->findText(text);
            if (i < 0 && !c->isEditable()) {
                c->addItem(text);
                i = c->count() - 1;
            }
            if (c->isEditable())
                c->setCurrentText(text);
            else
                c->setCurrentIndex(i);
        } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
            showNote(t, v.toString());
        } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
            p->setPlainText(v.toString());
        } else if (auto *b = qobject_cast<QCheckBox *>(w)) {
            b->setChecked(v.toString() == QLatin1String("True"));
        } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
            s->setValue(v.toInt());
        } else if (auto *tm = qobject_cast<QTimeEdit *>(w)) {
            tm->setTime(v.toTime());
        } else if (auto *pic = qobject_cast<PictureBox *>(w)) {
            pic->setPicture(v.toByteArray());
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            l->setText(shownText(v));
        }
    }
    m_loading = false;
}

}  // namespace shell
