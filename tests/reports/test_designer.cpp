// The layout designer's logic: moving and resizing within bands, properties, adding and deleting
// texts, undo and redo, and saving a template that reads back the same.
#include "reports/designer.h"
#include "reports/templateparser.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using reports::ObjectRef;
using reports::TemplateDesign;

// Three bands, addressed by ObjectRef as {band, object}, both from zero: the title is {0, 0}, the
// line {0, 1}, the row text {1, 0} and the page number {2, 0}. An A4 page with 10 mm margins
// leaves bands 190 mm wide.
reports::ReportTemplate sample()
{
    QString error;
    auto t = reports::parseTemplate(R"(<report title="Deneme">
      <page size="A4" margins="10"/>
      <band type="pageheader" height="20">
        <text x="0" y="0" w="50" h="6" name="Baslik">Başlık</text>
        <line x1="0" y1="18" x2="190" y2="18"/>
      </band>
      <band type="master" dataset="d" height="6"><text x="0" y="0" w="30" h="6">[d."ADI"]</text></band>
      <band type="pagefooter" height="10"><text x="150" y="2" w="40" h="6" align="right">Sayfa [PAGE]</text></band>
    </report>)", &error);
    EXPECT_TRUE(t.has_value()) << error.toStdString();
    return *t;
}

TEST(TemplateDesign, MoveUndoSaveAndReloadGiveTheSameTemplate)
{
    TemplateDesign design(sample());
    // A copy taken before any edit, so later moves don't change what undo is compared with.
    const reports::ReportTemplate original = design.reportTemplate();
    const ObjectRef title{0, 0};
    EXPECT_FALSE(design.isModified());
    ASSERT_TRUE(design.moveBy(title, {12.5, 3}));
    EXPECT_EQ(design.object(title)->rect, QRectF(12.5, 3, 50, 6));
    EXPECT_TRUE(design.isModified());
    ASSERT_TRUE(design.undo());
    EXPECT_EQ(design.reportTemplate(), original);
    // Undoing back to the starting state also clears the modified flag; it does not merely record
    // that an edit once happened.
    EXPECT_FALSE(design.isModified());
    // The move is redone so that the file holds an edited template. Without it, the last check
    // could not tell a saved edit from a lost one.
    ASSERT_TRUE(design.redo());
    EXPECT_EQ(design.object(title)->rect.topLeft(), QPointF(12.5, 3));

    QTemporaryDir dir;
    const QString path = dir.filePath("FATURADIZAYN.xml");
    QString error;
    ASSERT_TRUE(design.save(path, &error)) << error.toStdString();
    EXPECT_FALSE(design.isModified());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const auto reloaded = reports::parseTemplate(saved.readAll(), &error);
    ASSERT_TRUE(reloaded.has_value()) << error.toStdString();
    EXPECT_EQ(*reloaded, design.reportTemplate());
    EXPECT_NE(*reloaded, original);
}

TEST(TemplateDesign, ObjectsStayInsideTheirBand)
{
    TemplateDesign design(sample());
    const ObjectRef title{0, 0};
    design.moveBy(title, {500, 500});
    // The limits are band size less text size: 190 - 50 = 140 across and 20 - 6 = 14 down.
    EXPECT_EQ(design.object(title)->rect, QRectF(140, 14, 50, 6));  // 190 wide, 20 high
    design.moveBy(title, {-1000, -1000});
    EXPECT_EQ(design.object(title)->rect.topLeft(), QPointF(0, 0));
    // Already at the edge: no change, no undo step.
    design.undo();
    // Two undos take back the two moves above, leaving the title at (0, 0) with an empty history.
    // The next checks need both.
    design.undo();
    EXPECT_FALSE(design.canUndo());
    EXPECT_FALSE(design.moveBy(title, {-1, 0}));
    EXPECT_FALSE(design.canUndo());
    // A resize keeps at least a millimetre and stays in the band.
    ASSERT_TRUE(design.setRect(title, {10, 10, 0, 30}));
    // The width of 0 is raised to 1 and the height of 30 cut to the band's 20. A box that high
    // fits only from the top, so y goes from 10 to 0.
    EXPECT_EQ(design.object(title)->rect, QRectF(10, 0, 1, 20));
    // A line moves as a whole.
    ASSERT_TRUE(design.moveBy({0, 1}, {0, 5}));
    // Moving 5 down from 18 would give 23, beyond the band's 20, so both ends stop at 20 and the
    // line stays level.
    EXPECT_EQ(design.object({0, 1})->rect, QRectF(QPointF(0, 20), QPointF(190, 20)));
}

TEST(TemplateDesign, PageShowsBandsAsTheyPrintAndFindsObjects)
{
    TemplateDesign design(sample());
    // Band rectangles are in page millimetres, so the margin of 10 is included. The second band
    // starts at 10 + 20 = 30.
    EXPECT_EQ(design.bandRect(0), QRectF(10, 10, 190, 20));
    EXPECT_EQ(design.bandRect(1), QRectF(10, 30, 190, 6));
    // 297 mm of A4 less the 10 mm margin and the band's own 10 gives 277.
    EXPECT_EQ(design.bandRect(2), QRectF(10, 277, 190, 10));  // at the foot of the page
    EXPECT_EQ(design.objectAt({20, 12}), (ObjectRef{0, 0}));
    // The line lies at 10 + 18 = 28 on the page. The point is half a millimetre below it, since a
    // line with no height could hardly be hit exactly.
    EXPECT_EQ(design.objectAt({100, 28.5}), (ObjectRef{0, 1}));  // near the line
    EXPECT_EQ(design.objectAt({170, 282}), (ObjectRef{2, 0}));
    EXPECT_FALSE(design.objectAt({100, 150}).isValid());
    EXPECT_EQ(design.bandAt({100, 33}), 1);

    // The keyboard reaches every object in print order, and goes round.
    design.selectNext();
    EXPECT_EQ(design.selection(), (ObjectRef{0, 0}));
    design.selectNext();
    design.selectNext();
    EXPECT_EQ(design.selection(), (ObjectRef{1, 0}));
    design.selectNext();
    design.selectNext();
    EXPECT_EQ(design.selection(), (ObjectRef{0, 0}));
    design.selectNext(false);
    EXPECT_EQ(design.selection(), (ObjectRef{2, 0}));
}

TEST(TemplateDesign, PropertiesAddAndDeleteAreStepsOfUndo)
{
    TemplateDesign design(sample());
    const ObjectRef title{0, 0};
    QString error;
    // The expression is not closed, so the text is refused with a message. The refusal must not
    // add an undo step, or the count at the end would be 8.
    EXPECT_FALSE(design.setText(title, "Toplam [SUM(d.", &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(design.setText(title, "Toplam: [SUM(d.\"TUTAR\")]", &error));
    // The literal "Toplam: " and the sum become separate segments.
    ASSERT_EQ(design.object(title)->segments.size(), 2);
    EXPECT_EQ(design.object(title)->segments[1].kind, reports::TextSegment::Kind::Sum);
    ASSERT_TRUE(design.setBold(title, true));
    ASSERT_TRUE(design.setFontSize(title, 14));
    ASSERT_TRUE(design.setHorizontalAlignment(title, Qt::AlignRight));
    // Setting the horizontal alignment keeps the vertical part of the flags.
    EXPECT_EQ(design.object(title)->align, Qt::AlignRight | Qt::AlignVCenter);
    ASSERT_TRUE(design.setFramed(title, true));
    EXPECT_EQ(design.object(title)->borders, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    const ObjectRef added = design.addText(1, {100, 0});
    EXPECT_EQ(design.selection(), added);
    EXPECT_EQ(design.reportTemplate().bands[1].objects.size(), 2);
    // Removing the row text moves the added one from {1, 1} to {1, 0}. The selection is cleared,
    // as its old index no longer names an object.
    ASSERT_TRUE(design.remove({1, 0}));
    EXPECT_FALSE(design.selection().isValid());
    EXPECT_EQ(design.reportTemplate().bands[1].objects.size(), 1);

    // A drag is one step however many moves it makes.
    design.beginGesture();
    for (int i = 0; i < 10; ++i)
        design.moveBy(title, {1, 0});
    design.endGesture();
    EXPECT_EQ(design.object(title)->rect.x(), 10);
    ASSERT_TRUE(design.undo());
    EXPECT_EQ(design.object(title)->rect.x(), 0);

    int steps = 0;
    while (design.undo())
        ++steps;
    // The text, bold, font size, alignment, frame, added text and deletion make seven. The drag
    // was already undone above.
    EXPECT_EQ(steps, 7);
    EXPECT_EQ(design.reportTemplate(), sample());
}

TEST(TemplateDesign, AFailedSaveLeavesTheFileAsItWas)
{
    TemplateDesign design(sample());
    QString error;
    // The folder does not exist, so the file can't be created.
    EXPECT_FALSE(design.save("/nonexistent-folder/FATURADIZAYN.xml", &error));
    EXPECT_TRUE(error.contains("Dizayn dosyası yazılamadı"));
    EXPECT_FALSE(design.isModified());  // nothing was changed, nothing is lost
}

}  // namespace
