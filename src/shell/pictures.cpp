/*
 * Keeps a record's picture as encoded bytes and paints it, scaled, into a label. Bytes arrive by
 * two paths: setPicture() shows them silently, while the menu commands go through change(), which
 * also emits pictureChanged so that the owner can store them. Both paths end in redraw(), which
 * decodes the kept bytes afresh, so the scaled pixmap on screen is never what is stored or copied.
 */
#include "pictures.h"

#include "session/prompt.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QPainter>

namespace shell {

QString noClipboardPictureMessage() { return QStringLiteral("Panoda alınabilecek formatta bir görüntü yok !..."); }

QString noScannerMessage()
{
    return QStringLiteral("Bilgisayarınızda Tarayıcı Programı Kurulu Değil!\nTaramaİşlemi Yapılamaz.");
}

// The buffer writes straight into `out`, so the bytes are complete once save() returns. A null
// image cannot be saved and gives an empty array.
QByteArray bitmapBytes(const QImage &image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return out;
}

QByteArray pictureBytesFromFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    // The comparison is case-sensitive and sees only the part after the last dot: "a.b.jpg" is
    // decoded, while "a.Jpg" and "a.jpeg" are taken byte for byte below.
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("JPG")) {
        QImageReader reader(path, "JPEG");
        const QImage jpeg = reader.read();
        if (jpeg.isNull())
            return {};
        QImage bitmap(jpeg.size(), QImage::Format_RGB32);
        bitmap.fill(Qt::white);
        QPainter painter(&bitmap);
        painter.drawImage(0, 0, jpeg);
        painter.end();
        return bitmapBytes(bitmap);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

PictureBox::PictureBox(session::Prompt &prompt, FileKind kind, QWidget *parent)
    : QLabel(parent), m_prompt(prompt), m_kind(kind)
{
    setFrameShape(QFrame::StyledPanel);
    setAlignment(Qt::AlignCenter);
    setMinimumSize(120, 120);
}

void PictureBox::setPicture(const QByteArray &bytes)
{
    m_bytes = bytes;
    redraw();
}

void PictureBox::change(const QByteArray &bytes)
{
    setPicture(bytes);
    emit pictureChanged(bytes);
}

void PictureBox::redraw()
{
    QImage image;
    if (!m_bytes.isEmpty())
        image.loadFromData(m_bytes);
    if (image.isNull()) {
        setPixmap(QPixmap());
        return;
    }
    // Scaled from the full picture each time, so shrinking and then enlarging the box loses no
    // sharpness. The ratio is kept: a 400x200 picture in a 120x120 box becomes 120x60.
    setPixmap(QPixmap::fromImage(image).scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    redraw();
}

void PictureBox::addFromFile()
{
    QString path;
    if (m_kind == FileKind::JpegOrBitmap)
        path = QFileDialog::getOpenFileName(this, QStringLiteral("Resim Seç"), {},
                                            QStringLiteral("Resim Seç JPG (*.jpg);;Resim Seç BMP (*.bmp)"));
    else
        path = QFileDialog::getOpenFileName(this, {}, {}, QStringLiteral("Bitmaps (*.bmp)"));
    if (path.isEmpty())
        return;
    const QByteArray bytes = pictureBytesFromFile(path);
    // A file of zero bytes ends here too, like a failed read: the old picture stays and no change
    // is signalled.
    if (bytes.isEmpty()) {
        m_prompt.error(QStringLiteral("Resim dosyası okunamadı: %1").arg(path));
        return;
    }
    change(bytes);
}

// The signal goes out with empty bytes, which RecordBinder stores as null.
void PictureBox::clearPicture() { change({}); }

void PictureBox::copyToClipboard()
{
    QImage image;
    // With no picture, or bytes that do not decode, the clipboard keeps what it had.
    if (image.loadFromData(m_bytes))
        QApplication::clipboard()->setImage(image);
}

void PictureBox::pasteFromClipboard()
{
    const QImage image = QApplication::clipboard()->image();
    if (image.isNull()) {
        m_prompt.warning(noClipboardPictureMessage());
        return;
    }
    change(bitmapBytes(image));
}

void PictureBox::chooseScanner() { m_prompt.information(noScannerMessage()); }

void PictureBox::scan() { m_prompt.information(noScannerMessage()); }

void PictureBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Resim Ekle"), this, &PictureBox::addFromFile);
    menu.addAction(QStringLiteral("Resim Sil"), this, &PictureBox::clearPicture);
    menu.addAction(QStringLiteral("Resmi Panoya Gönder"), this, &PictureBox::copyToClipboard);
    menu.addAction(QStringLiteral("Panodaki Resmi Al"), this, &PictureBox::pasteFromClipboard);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Tarayıcı Seç"), this, &PictureBox::chooseScanner);
    menu.addAction(QStringLiteral("Tarayıcıdan Resim Al"), this, &PictureBox::scan);
    menu.exec(event->globalPos());
}

}  // namespace shell
