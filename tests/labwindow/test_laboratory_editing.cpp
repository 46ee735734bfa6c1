// Editing the laboratory's objects as a teacher does it: a clock added shows
// in the list, the diagram and the events table; a speed typed in changes the
// table and Ctrl+Z gives its numbers back; a click in the diagram places an
// event at that pixel's (t′, x′) and a drag moves it; a refused edit says why
// and changes nothing; the scenario's title, commentary and frames and a
// source's carrier are edited and undone the same way; an event added far
// away widens every frame's time line.
#include "laboratory/NewObject.h"
#include "laboratory/ScenarioReader.h"
#include "laboratory/ScenarioWriter.h"
#include "labwindow/LabDiagramView.h"
#include "labwindow/LabEditor.h"
#include "labwindow/LabEventPlacer.h"
#include "labwindow/LabEventsModel.h"
#include "labwindow/LabObjectsModel.h"
#include "labwindow/LabObjectsPanel.h"
#include "labwindow/LabPropertiesModel.h"
#include "labwindow/LabScenarioPanel.h"
#include "labwindow/LabSceneView.h"
#include "labwindow/LabText.h"
#include "labwindow/LaboratoryWindow.h"
#include "worksheetwindow/WorksheetDialog.h"

#include "platform/Announcer.h"

#include "SaveHelpers.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QListView>
#include <QMessageBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

#include <memory>

using namespace laboratory;

namespace {

// A file's name typed into a save dialog, then "Enregistrer".
void typeName(QFileDialog* dialog, const QString& path)
{
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(path);
    saving::pressSave(*dialog);
}

class LaboratoryEditingTest : public ::testing::Test {
protected:
    void open(const char* scenario)
    {
        window = std::make_unique<LaboratoryWindow>();
        ASSERT_TRUE(window->openScenario(QString::fromLatin1(scenario)));
        window->resize(1000, 700);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        if (window)
            for (QMessageBox* box : window->findChildren<QMessageBox*>())
                delete box;
        window.reset();
    }

    LabObjectsPanel* panel() const { return window->objectsPanel(); }
    int row(const QString& name) const
    {
        for (int r = 0; r < window->events()->rowCount(); ++r)
            if (window->events()->text(r, 0) == name)
                return r;
        return -1;
    }
    int column(const QString& header) const
    {
        for (int c = 0; c < window->events()->columnCount(); ++c)
            if (window->events()->header(c) == header)
                return c;
        return -1;
    }
    QString cell(const QString& name, const QString& header) const
    {
        const int r = row(name), c = column(header);
        return r < 0 || c < 0 ? QStringLiteral("<none>") : window->events()->text(r, c);
    }
    // Types `text` as the value of the chosen object's property `label`.
    bool type(const QString& label, const QVariant& text)
    {
        LabPropertiesModel* properties = panel()->properties();
        const int r = properties->row(label);
        EXPECT_GE(r, 0) << label.toStdString();
        return properties->setData(properties->index(r, 1), text);
    }
    // Types `text` as the value of the scenario's property `label`.
    bool typeInScenario(const QString& label, const QVariant& text)
    {
        LabPropertiesModel* properties = window->scenarioPanel()->properties();
        const int r = properties->row(label);
        EXPECT_GE(r, 0) << label.toStdString();
        return properties->setData(properties->index(r, 1), text);
    }
    QStringList observers() const
    {
        const QComboBox* box = window->observers();
        QStringList items;
        for (int i = 0; box && i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    QString message() const
    {
        auto* box = window->findChild<QMessageBox*>(QStringLiteral("laboratoryMessage"));
        return box && box->isVisible() ? box->text() : QString();
    }
    // Pixels of the clocks' line colour in the diagram's column of pixels at x.
    int lineColumn(double x) const
    {
        const QImage image = window->diagram()->grab().toImage();
        const int px = int(std::lround(window->diagram()->plot().px(x)));
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(px, y);
            count += std::abs(c.red() - 40) + std::abs(c.green() - 70) + std::abs(c.blue() - 140) < 60 ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<LaboratoryWindow> window;
};

} // namespace

TEST_F(LaboratoryEditingTest, AClockAddedShowsInTheListTheDiagramAndTheTable)
{
    open("train-einstein");
    const int objects = panel()->objects()->rowCount();
    const int before = lineColumn(2.5);

    panel()->addKindAction(ObjectKind::Clock)->trigger();
    ASSERT_EQ(panel()->objects()->rowCount(), objects + 1);
    EXPECT_EQ(panel()->objects()->index(objects).data().toString(), QStringLiteral("Horloge 2 (Horloge)"));
    EXPECT_EQ(panel()->selected(), objects);
    EXPECT_TRUE(type(QStringLiteral("x"), QStringLiteral("2,5")));
    EXPECT_EQ(std::get<Clock>(window->scenario()->objects.back()).x, 2.5);

    // Its worldline stands in the diagram at x = 2,5, through the whole height.
    EXPECT_GT(lineColumn(2.5), before + window->diagram()->plot().scale() * window->timeSpan().length() / 2);
    // In the table: its reading at the front flash, and the flashes it receives.
    ASSERT_TRUE(type(QStringLiteral("x"), QStringLiteral("4")));
    EXPECT_EQ(cell(QStringLiteral("éclair avant"), QStringLiteral("τ (Horloge 2)")), QStringLiteral("0"));
    EXPECT_EQ(cell(QStringLiteral("Horloge 2 reçoit éclair arrière"), QStringLiteral("t (rails)")), QStringLiteral("8"));

    // Removed with the Delete key of the list, and back with Ctrl+Z.
    const QString table = window->tableText();
    panel()->list()->setFocus();
    QTest::keyClick(panel()->list(), Qt::Key_Delete);
    EXPECT_EQ(panel()->objects()->rowCount(), objects);
    EXPECT_EQ(row(QStringLiteral("Horloge 2 reçoit éclair arrière")), -1);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->tableText(), table);
}

TEST_F(LaboratoryEditingTest, ASpeedTypedInThenUndoneAndRedone)
{
    open("jumeaux");
    window->chooseFrame(1);
    window->setTime(2);
    const QString original = window->tableText();
    const QString reunion = QStringLiteral("retrouvailles");
    ASSERT_EQ(cell(reunion, QStringLiteral("τ (voyageur)")), QStringLiteral("6"));

    panel()->select(1);
    ASSERT_TRUE(type(QStringLiteral("Étape 1 : β"), QStringLiteral("0,6")));
    ASSERT_TRUE(type(QStringLiteral("Étape 2 : β"), QStringLiteral("-0.6")));
    // Each leg still goes to its destination, the star 4 ly away and back, now
    // in 4/0,6 years: at t = 10 the traveller is on its way back, not at the
    // reunion; the observer and time stay.
    const auto& legs = std::get<Traveller>(window->scenario()->objects[1]).legs;
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_NEAR(legs[0].duration, 4 / 0.6, 1e-12);
    EXPECT_NEAR(legs[1].duration, 4 / 0.6, 1e-12);
    EXPECT_EQ(cell(reunion, QStringLiteral("τ (voyageur)")), QString());
    EXPECT_EQ(window->frame(), 1);
    EXPECT_DOUBLE_EQ(window->time(), 2);
    const QString edited = window->tableText();
    EXPECT_EQ(panel()->undoAction()->text(), QStringLiteral("Annuler : modifier « voyageur »"));

    // Each undo and redo is said to a screen reader, naming what it did.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->announcer()->lastSaid(), QStringLiteral("Annulé : modifier « voyageur »"));
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->tableText(), original);
    EXPECT_FALSE(panel()->undoAction()->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window->announcer()->lastSaid(), QStringLiteral("Rétabli : modifier « voyageur »"));
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(window->tableText(), edited);
    // The properties shown follow the undo.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    LabPropertiesModel* properties = panel()->properties();
    EXPECT_EQ(properties->index(properties->row(QStringLiteral("Étape 2 : β")), 1).data().toString(),
              QStringLiteral("-0,8"));

    // Another scenario, once the edits are let go, starts a new history.
    saving::ModalDriver leave([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box)
            box->button(QMessageBox::Discard)->click();
        return box != nullptr;
    });
    ASSERT_TRUE(window->openScenario(QStringLiteral("doppler")));
    EXPECT_EQ(window->editor()->undoStack()->count(), 0);
}

// Edits not yet saved are never lost unasked: another scenario or the end of
// the program asks first, and the user may save them, leave them or go back
// to them. The title's star says they are there.
TEST_F(LaboratoryEditingTest, EditsNotYetSavedAreAskedAboutBeforeTheyGo)
{
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("jumeaux-edited.kestravo"));
    const struct {
        const char* name;
        QMessageBox::StandardButton answer;
        bool replaced;
    } rows[] = {
        {"go back to them", QMessageBox::Cancel, false},
        {"leave them", QMessageBox::Discard, true},
        {"save them first", QMessageBox::Save, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        open("jumeaux");
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Laboratoire — Les jumeaux"));
        panel()->select(1);
        ASSERT_TRUE(type(QStringLiteral("Étape 1 : β"), QStringLiteral("0,6")));
        EXPECT_TRUE(window->hasUnsavedEdits());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Laboratoire — Les jumeaux*"));
        const Scenario edited = *window->scenario();

        QString question;
        saving::ModalDriver answer([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                question = box->text();
                box->button(row.answer)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                typeName(dialog, saved);
            }
            return true;
        });
        EXPECT_EQ(window->openScenario(QStringLiteral("doppler")), row.replaced);
        EXPECT_EQ(question, QStringLiteral("Le scénario « Les jumeaux » a été modifié."));
        if (!row.replaced) {
            EXPECT_TRUE(*window->scenario() == edited) << "the edits stay";
            EXPECT_EQ(window->editor()->undoStack()->count(), 1) << "and so does their history";
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Laboratoire — Les jumeaux*"));
        } else {
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Laboratoire — L'effet Doppler"));
            EXPECT_FALSE(window->hasUnsavedEdits());
        }
        if (row.answer == QMessageBox::Save) {
            const ReadResult back = ScenarioReader::fromFile(saved);
            ASSERT_TRUE(back.ok()) << back.error.toStdString();
            EXPECT_TRUE(*back.scenario == edited);
        }
    }

    // Saved, the star goes; an undo after the save brings it back. With
    // nothing left unsaved nothing is asked.
    open("jumeaux");
    panel()->select(1);
    ASSERT_TRUE(type(QStringLiteral("Étape 1 : β"), QStringLiteral("0,6")));
    saving::ModalDriver saveAs([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            typeName(dialog, dir.filePath(QStringLiteral("autre")));
        }
        return true;
    });
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("autre.kestravo")))) << "Ctrl+S saves from this window";
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Laboratoire — Les jumeaux"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Laboratoire — Les jumeaux*"));
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(window->hasUnsavedEdits());
    EXPECT_TRUE(window->openScenario(QStringLiteral("doppler")));
}

TEST_F(LaboratoryEditingTest, ARefusedEditSaysWhyAndChangesNothing)
{
    open("jumeaux");
    panel()->select(1);
    const Scenario before = *window->scenario();
    const QString table = window->tableText();
    struct Case {
        QString label;
        QString typed;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("Étape 1 : β"), QStringLiteral("1,2"),
         QStringLiteral("« voyageur ».legs[0].beta : 1.2 c n'est pas une vitesse possible : il faut moins que la "
                        "vitesse de la lumière (-1 < β < 1)")},
        {QStringLiteral("Étape 1 : durée"), QStringLiteral("bientôt"),
         QStringLiteral("Étape 1 : durée : « bientôt » n'est pas un nombre")},
        {QStringLiteral("Étapes"), QStringLiteral("50"), QStringLiteral("Étapes : de 1 à 20")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        EXPECT_FALSE(type(c.label, c.typed));
        EXPECT_EQ(message(), c.message);
        EXPECT_TRUE(*window->scenario() == before);
        EXPECT_EQ(window->tableText(), table);
        EXPECT_EQ(window->editor()->undoStack()->count(), 0);
        delete window->findChild<QMessageBox*>(QStringLiteral("laboratoryMessage"));
    }
    // Removing the traveller would leave its signal on nothing.
    panel()->removeSelected();
    EXPECT_EQ(message(), QStringLiteral("« voyageur » porte la source « signal du voyageur » : retirez d'abord la source"));
    EXPECT_TRUE(*window->scenario() == before);
}

// A click with Alt places "Événement N" at the pixel's (t′, x′): in the
// observer's frame, or for a free β at the same event in the reference frame.
TEST_F(LaboratoryEditingTest, AClickPlacesAnEventWhereTheDiagramPutsThatPixel)
{
    open("train-einstein");
    struct Case {
        int frame;
        double beta;
    };
    const QPoint pixels[] = {{60, 80}, {150, 200}, {250, 120}};
    const Case cases[] = {{0, 0}, {1, 0.6}, {-1, -0.3}};
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.frame);
        if (c.frame >= 0)
            window->chooseFrame(c.frame);
        else
            window->setFreeBeta(c.beta);
        const LabPlot plot = window->diagram()->plot();
        const QPoint pixel = pixels[i];
        const int objects = int(window->scenario()->objects.size());
        QTest::mouseClick(window->diagram(), Qt::LeftButton, Qt::AltModifier, pixel);
        ASSERT_EQ(int(window->scenario()->objects.size()), objects + 1);
        const auto* event = std::get_if<NamedEvent>(&window->scenario()->objects.back());
        ASSERT_NE(event, nullptr);
        const QString name = QStringLiteral("Événement %1").arg(i + 1);
        EXPECT_EQ(event->name.fr, name);
        const double t = plot.tAt(pixel.y()), x = plot.xAt(pixel.x());
        if (c.frame >= 0) {
            EXPECT_EQ(event->frame, c.frame);
            EXPECT_DOUBLE_EQ(event->t, t);
            EXPECT_DOUBLE_EQ(event->x, x);
        } else {
            EXPECT_EQ(event->frame, 0);
            EXPECT_NEAR(event->t, FrameChange(c.beta, Physics::Einstein).toReference({t, x}).t, 1e-9);
        }
        // The table, in the frame shown, gives the same numbers, to the
        // decimals it shows.
        if (c.frame >= 0) {
            const QString frame = window->scenario()->frames[std::size_t(c.frame)].name.fr;
            const int decimals = window->decimals();
            EXPECT_EQ(cell(name, QStringLiteral("t (%1)").arg(frame)), labtext::number(t, Language::French, decimals));
            EXPECT_EQ(cell(name, QStringLiteral("x (%1)").arg(frame)), labtext::number(x, Language::French, decimals));
        }
    }
}

// A named event pressed and dragged: it follows the mouse with no undo entry,
// lands where it is let go (the pixels as they were when the drag began), as
// one edit that Ctrl+Z takes back. A press away from any event and a click
// on an event without moving place or move nothing.
TEST_F(LaboratoryEditingTest, ADragMovesANamedEvent)
{
    open("jumeaux");
    window->chooseFrame(1);
    // One edit before: the traveller's signal removed (it is listed after the turnaround).
    ASSERT_TRUE(window->editor()->submit(ScenarioEdit::remove(*window->scenario(), 6)));
    const int turnaround = 3;
    const auto& before = std::get<NamedEvent>(window->scenario()->objects[turnaround]);
    ASSERT_EQ(before.name.fr, QStringLiteral("demi-tour à l'étoile"));
    const LabPlot plot = window->diagram()->plot();
    // The turnaround is at (5, 4) on Earth; the diagram shows the rocket's frame.
    const spacetime::Point seen = window->observer().fromReference({5, 4});
    const QPoint dot = plot.point(seen.t, seen.x).toPoint();
    const QPoint to = dot + QPoint(-40, 30);
    const Scenario original = *window->scenario();
    const QString table = window->tableText();

    QTest::mouseClick(window->diagram(), Qt::LeftButton, {}, dot);
    EXPECT_TRUE(*window->scenario() == original) << "a click on an event moves nothing";

    QTest::mousePress(window->diagram(), Qt::LeftButton, Qt::AltModifier, dot);
    QTest::mouseMove(window->diagram(), dot + QPoint(-20, 15));
    EXPECT_NE(std::get<NamedEvent>(window->scenario()->objects[turnaround]).t, 5) << "it follows the mouse";
    EXPECT_EQ(window->editor()->undoStack()->count(), 1);
    // Ctrl+Z or another edit meanwhile would be lost when the drag ends: none is made.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->editor()->undoStack()->index(), 1);
    EXPECT_FALSE(window->editor()->submit(ScenarioEdit::remove(*window->scenario(), 2)));
    QTest::mouseMove(window->diagram(), to);
    QTest::mouseRelease(window->diagram(), Qt::LeftButton, Qt::AltModifier, to);

    ASSERT_EQ(window->scenario()->objects.size(), original.objects.size());
    const auto& moved = std::get<NamedEvent>(window->scenario()->objects[turnaround]);
    EXPECT_EQ(moved.frame, 0) << "it stays in its own frame";
    const spacetime::Point landed = window->observer().toReference({plot.tAt(to.y()), plot.xAt(to.x())});
    EXPECT_NEAR(moved.t, landed.t, 1e-9);
    EXPECT_NEAR(moved.x, landed.x, 1e-9);
    EXPECT_EQ(window->editor()->undoStack()->count(), 2);
    EXPECT_NE(window->tableText(), table);

    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(*window->scenario() == original);
    EXPECT_EQ(window->tableText(), table);
}

// Without Alt, a click lands on round numbers of the observer's frame: a grid
// of 0.5, of 0.1 with Shift; a drag lands on the grid of the event's own frame.
TEST_F(LaboratoryEditingTest, ClicksAndDragsLandOnTheGrid)
{
    open("train-einstein");
    window->chooseFrame(1);
    const struct {
        Qt::KeyboardModifiers keys;
        double step;
        QPoint pixel;
    } cases[] = {{Qt::NoModifier, 0.5, {173, 141}}, {Qt::ShiftModifier, 0.1, {97, 203}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const LabPlot plot = window->diagram()->plot();
        const QPoint pixel = c.pixel;
        const int objects = int(window->scenario()->objects.size());
        QTest::mouseClick(window->diagram(), Qt::LeftButton, c.keys, pixel);
        ASSERT_EQ(int(window->scenario()->objects.size()), objects + 1);
        const auto& event = std::get<NamedEvent>(window->scenario()->objects.back());
        EXPECT_EQ(event.frame, 1);
        for (const auto& [value, free] : {std::pair{event.t, plot.tAt(pixel.y())}, {event.x, plot.xAt(pixel.x())}}) {
            EXPECT_NEAR(value, free, c.step / 2 + 1e-12);
            const double steps = value / c.step;
            EXPECT_NEAR(steps, std::round(steps), 1e-9) << value;
            // Written as a person would: 0.3, never 0.30000000000000004.
            const QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
            EXPECT_TRUE(!text.contains(QLatin1Char('.')) || text.size() - text.indexOf(QLatin1Char('.')) == 2)
                << text.toStdString();
        }
    }
    EXPECT_EQ(LabEventPlacer::snapped(0.30000000000000004, 0.1), 0.3);
    EXPECT_EQ(LabEventPlacer::snapped(-0.26, 0.5), -0.5);
    EXPECT_EQ(LabEventPlacer::snapped(-0.2, 0.5), 0.0);
    EXPECT_TRUE(std::signbit(LabEventPlacer::snapped(-0.2, 0.5)) == false) << "no -0 in the table";
    EXPECT_EQ(LabEventPlacer::snapped(7.634667, 0), 7.634667);

    // The twins' turnaround, in the Earth's frame, dragged while the rocket's
    // frame is shown: it lands on the Earth's grid.
    open("jumeaux");
    window->chooseFrame(1);
    const int turnaround = 3;
    const LabPlot plot = window->diagram()->plot();
    const spacetime::Point seen = window->observer().fromReference({5, 4});
    const QPoint dot = plot.point(seen.t, seen.x).toPoint();
    const QPoint to = dot + QPoint(-37, 23);
    QTest::mousePress(window->diagram(), Qt::LeftButton, {}, dot);
    QTest::mouseMove(window->diagram(), to);
    QTest::mouseRelease(window->diagram(), Qt::LeftButton, {}, to);
    const auto& moved = std::get<NamedEvent>(window->scenario()->objects[turnaround]);
    EXPECT_EQ(moved.frame, 0);
    EXPECT_EQ(moved.t * 2, std::round(moved.t * 2));
    EXPECT_EQ(moved.x * 2, std::round(moved.x * 2));
    EXPECT_FALSE(moved.t == 5 && moved.x == 4) << "it moved";
}

// The "Scénario" tab: the title shows in the window's title, the commentary
// beside the table, a frame's new name in the observers and the table's
// columns, its new speed in β and γ; Ctrl+Z gives all back, and the file
// saved holds the edits.
TEST_F(LaboratoryEditingTest, TitleCommentaryAndFramesEditedInTheScenarioTab)
{
    open("jumeaux");
    window->chooseFrame(1);
    window->editTabs()->setCurrentIndex(1);
    ASSERT_TRUE(window->scenarioPanel()->isVisible());
    const QString table = window->tableText();
    const QString commentary = window->commentary()->toPlainText();
    ASSERT_EQ(window->windowTitle(), QStringLiteral("Laboratoire — Les jumeaux"));
    ASSERT_GE(column(QStringLiteral("t (fusée à l'aller)")), 0);

    ASSERT_TRUE(typeInScenario(QStringLiteral("Titre (français)"), QStringLiteral("Jumeaux de Langevin")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Laboratoire — Jumeaux de Langevin*"));
    ASSERT_TRUE(typeInScenario(QStringLiteral("Commentaire (français)"), QStringLiteral("Qui vieillit le moins ?")));
    EXPECT_EQ(window->commentary()->toPlainText(), QStringLiteral("Qui vieillit le moins ?"));
    ASSERT_TRUE(typeInScenario(QStringLiteral("Référentiel « fusée à l'aller » : nom (français)"),
                               QStringLiteral("aller")));
    EXPECT_EQ(column(QStringLiteral("t (fusée à l'aller)")), -1);
    EXPECT_GE(column(QStringLiteral("t (aller)")), 0);
    EXPECT_EQ(observers().value(1), QStringLiteral("aller"));
    EXPECT_EQ(window->frame(), 1);
    ASSERT_TRUE(typeInScenario(QStringLiteral("Référentiel « aller » : β"), QStringLiteral("0,6")));
    EXPECT_EQ(window->gammaLabel()->text(), QStringLiteral("β = 0,60   γ = 1,250"));
    EXPECT_EQ(panel()->undoAction()->text(), QStringLiteral("Annuler : modifier le référentiel « aller »"));

    // Saved, the file holds the new title and frame, and the star goes.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("jumeaux.kestravo"));
    ASSERT_TRUE(window->saveScenarioTo(file));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Laboratoire — Jumeaux de Langevin"));
    const ReadResult saved = ScenarioReader::fromFile(file);
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    EXPECT_EQ(saved.scenario->title.fr, QStringLiteral("Jumeaux de Langevin"));
    EXPECT_EQ(saved.scenario->frames[1].name.fr, QStringLiteral("aller"));
    EXPECT_EQ(saved.scenario->frames[1].beta, 0.6);

    // Undone back to the scenario as opened, it differs from the file saved.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Laboratoire — Les jumeaux*"));
    EXPECT_EQ(window->commentary()->toPlainText(), commentary);
    EXPECT_EQ(observers().value(1), QStringLiteral("fusée à l'aller"));
    EXPECT_EQ(window->gammaLabel()->text(), QStringLiteral("β = 0,80   γ = 1,667"));
    EXPECT_EQ(window->tableText(), table);
}

// The light clock's reflection count, in the scenario tab: a count over the
// cap is refused with the reader's message; one within it is one edit that
// undoes to the file as opened.
TEST_F(LaboratoryEditingTest, TheReflectionCountEditedInTheScenarioTab)
{
    open("horloge-lumiere");
    window->editTabs()->setCurrentIndex(1);
    const QByteArray file = ScenarioWriter::toJson(*window->scenario());
    LabPropertiesModel* properties = window->scenarioPanel()->properties();
    const int row = properties->row(QStringLiteral("Réflexions permises"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(properties->index(row, 1).data().toString(), QStringLiteral("6"));

    EXPECT_FALSE(typeInScenario(QStringLiteral("Réflexions permises"), QStringLiteral("1001")));
    EXPECT_EQ(message(), QStringLiteral("reflections : 1001 dépasse les 1000 réflexions permises"));
    EXPECT_EQ(window->editor()->undoStack()->count(), 0);
    delete window->findChild<QMessageBox*>(QStringLiteral("laboratoryMessage"));

    ASSERT_TRUE(typeInScenario(QStringLiteral("Réflexions permises"), QStringLiteral("40")));
    EXPECT_EQ(window->scenario()->reflections, 40);
    EXPECT_EQ(properties->index(row, 1).data().toString(), QStringLiteral("40"));
    EXPECT_EQ(panel()->undoAction()->text(), QStringLiteral("Annuler : modifier les réflexions permises"));
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(properties->index(row, 1).data().toString(), QStringLiteral("6"));
    EXPECT_EQ(ScenarioWriter::toJson(*window->scenario()), file);
}

// The barn's look and a door's events, chosen in the objects' properties,
// show as their names; undone, the file is the one opened.
TEST_F(LaboratoryEditingTest, ABarnsLookAndADoorsEventsChosenInTheirProperties)
{
    open("perche-grange");
    const QByteArray file = ScenarioWriter::toJson(*window->scenario());
    LabPropertiesModel* properties = panel()->properties();
    auto shown = [&](const char* label) {
        const int r = properties->row(QString::fromUtf8(label));
        return r < 0 ? QStringLiteral("<none>") : properties->index(r, 1).data().toString();
    };
    panel()->select(1);
    EXPECT_EQ(shown("Aspect"), QStringLiteral("grange"));
    ASSERT_TRUE(type(QStringLiteral("Aspect"), 0));
    EXPECT_EQ(shown("Aspect"), QStringLiteral("train"));

    panel()->select(2);
    EXPECT_EQ(shown("Porte : s'ouvre à"), QStringLiteral("aucun"));
    EXPECT_EQ(shown("Porte : se ferme à"), QStringLiteral("la porte arrière se ferme"));
    ASSERT_TRUE(type(QStringLiteral("Porte : s'ouvre à"), 3));
    EXPECT_EQ(shown("Porte : s'ouvre à"), QStringLiteral("la perche entre"));
    EXPECT_EQ(window->editor()->undoStack()->count(), 2);

    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown("Porte : s'ouvre à"), QStringLiteral("aucun"));
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ScenarioWriter::toJson(*window->scenario()), file);
}

// A frame added with its button joins the observers; removed with its row
// chosen, it goes. A frame an object rests in is refused with the object
// named, and the reference frame cannot be chosen for removal.
TEST_F(LaboratoryEditingTest, FramesAddedAndRemovedWithTheScenarioTabsButtons)
{
    open("jumeaux");
    window->editTabs()->setCurrentIndex(1);
    LabScenarioPanel* scenario = window->scenarioPanel();
    const QStringList before = observers();

    QTest::mouseClick(scenario->addFrameButton(), Qt::LeftButton);
    ASSERT_EQ(window->scenario()->frames.size(), 4u);
    EXPECT_EQ(observers().value(3), QStringLiteral("Référentiel 4"));
    // The new frame's row is chosen: the next click removes it.
    ASSERT_TRUE(scenario->removeFrameButton()->isEnabled());
    QTest::mouseClick(scenario->removeFrameButton(), Qt::LeftButton);
    EXPECT_EQ(observers(), before);

    // A clock put at rest in the returning rocket's frame keeps it there.
    window->editTabs()->setCurrentIndex(0);
    panel()->select(0);
    ASSERT_TRUE(type(QStringLiteral("Référentiel"), 2));
    window->editTabs()->setCurrentIndex(1);
    const Scenario kept = *window->scenario();
    const QString table = window->tableText();
    scenario->chooseFrame(2);
    QTest::mouseClick(scenario->removeFrameButton(), Qt::LeftButton);
    EXPECT_EQ(message(), QStringLiteral("le référentiel « fusée au retour » est encore celui de « Terre » : "
                                        "choisissez d'abord un autre référentiel pour ces objets"));
    EXPECT_TRUE(*window->scenario() == kept);
    EXPECT_EQ(window->tableText(), table);

    scenario->chooseFrame(0);
    EXPECT_FALSE(scenario->removeFrameButton()->isEnabled());
}

// A source's carrier changed in the objects' properties: the traveller's
// signal set at rest on Earth sends its flashes from x = 0 in Earth's time,
// shows an x of its own; Ctrl+Z puts it back on the traveller.
TEST_F(LaboratoryEditingTest, ASourcesCarrierChosenInItsProperties)
{
    open("jumeaux");
    const QString table = window->tableText();
    panel()->select(6);
    LabPropertiesModel* properties = panel()->properties();
    const int carrier = properties->row(QStringLiteral("Porteur"));
    ASSERT_GE(carrier, 0);
    EXPECT_EQ(properties->index(carrier, 1).data().toString(), QStringLiteral("porté par voyageur (Voyageur)"));
    EXPECT_EQ(properties->row(QStringLiteral("x")), -1);

    // Through the combo box the table opens on the value when it is chosen.
    QTableView* view = panel()->propertiesView();
    view->setCurrentIndex(properties->index(carrier, 1));
    auto* box = view->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 5);
    box->setCurrentIndex(0);
    // What the table does when the box is left: it hands the choice over.
    emit view->itemDelegateForColumn(1)->commitData(box);
    // The edit is made once the editor has closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->editor()->undoStack()->count() == 1; }));

    const auto& source = std::get<Blinker>(window->scenario()->objects[6]);
    EXPECT_EQ(source.carrier, -1);
    EXPECT_EQ(source.frame, 0);
    EXPECT_EQ(properties->index(properties->row(QStringLiteral("Porteur")), 1).data().toString(),
              QStringLiteral("au repos : Terre"));
    EXPECT_GE(properties->row(QStringLiteral("x")), 0);
    EXPECT_NE(window->tableText(), table);

    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->tableText(), table);
    EXPECT_EQ(std::get<Blinker>(window->scenario()->objects[6]).carrier, 1);
}

// Each frame's time line and places are kept for switches back and forth; an
// event added far away widens them in every frame, and Ctrl+Z narrows them
// back.
TEST_F(LaboratoryEditingTest, AnEventAddedFarAwayWidensEachFramesSpansAndUndoNarrowsThem)
{
    open("train-einstein");
    window->chooseFrame(0);
    const Span railsTimes = window->timeSpan(), railsPlaces = window->placeSpan();
    window->chooseFrame(1);
    const Span trainTimes = window->timeSpan(), trainPlaces = window->placeSpan();

    NamedEvent far;
    far.id = QStringLiteral("loin");
    far.name = {QStringLiteral("loin"), QStringLiteral("far")};
    far.t = 100;
    far.x = 50;
    ASSERT_TRUE(window->editor()->submit(ScenarioEdit::add(int(window->scenario()->objects.size()), far)));
    // In the train's frame (β = 0.6, γ = 1.25): t′ = 1.25 (100 − 30) = 87.5,
    // x′ = 1.25 (50 − 60) = −12.5.
    EXPECT_GE(window->timeSpan().to, 87.5);
    EXPECT_LE(window->placeSpan().from, -12.5);
    window->chooseFrame(0);
    EXPECT_GE(window->timeSpan().to, 100);
    EXPECT_GE(window->placeSpan().to, 50);

    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->timeSpan().to, railsTimes.to);
    EXPECT_EQ(window->placeSpan().to, railsPlaces.to);
    window->chooseFrame(1);
    EXPECT_EQ(window->timeSpan().to, trainTimes.to);
    EXPECT_EQ(window->placeSpan().from, trainPlaces.from);
}

namespace {
QStringList g_warnings;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        g_warnings << message;
}
} // namespace

// A value typed in its cell and confirmed with Enter: the edit is made, the
// cell stays the current one (Down goes on to the next property), and the
// editor closes in a view that still knows it, without a warning.
TEST_F(LaboratoryEditingTest, AValueTypedInItsCellLeavesTheCellCurrent)
{
    open("jumeaux");
    panel()->select(1);
    auto* view = panel()->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    LabPropertiesModel* properties = panel()->properties();
    const int row = properties->row(QStringLiteral("Étape 1 : β"));
    ASSERT_GE(row, 0);
    const QModelIndex value = properties->index(row, 1);
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    view->setFocus();
    view->setCurrentIndex(value); // the cell's editor opens (any trigger edits)
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_NE(line, nullptr);
    if (line) {
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("0,6"));
        QTest::keyClick(line, Qt::Key_Return);
    }
    // The edit is made once the editor has closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->editor()->undoStack()->count() == 1; }));
    QApplication::processEvents();
    qInstallMessageHandler(previous);

    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(properties->index(row, 1).data().toString(), QStringLiteral("0,6"));
    EXPECT_EQ(window->editor()->undoStack()->count(), 1);
    EXPECT_EQ(view->currentIndex().row(), row);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), row + 1);
}

// The scenario tab's quantities: a value typed in or a slider moved works out
// everything that refers to the quantity (the table, the commentary); Ctrl+Z
// gives the scenario back to the byte; a value out of the limits is refused
// with the reader's message and changes nothing.
TEST_F(LaboratoryEditingTest, AQuantityChangedInTheScenarioTabAndUndone)
{
    open("jumeaux");
    LabScenarioPanel* tab = window->scenarioPanel();
    ASSERT_EQ(tab->quantityCount(), 2);
    EXPECT_EQ(tab->quantityLabel(0)->text(), QStringLiteral("v, vitesse de la fusée (c)"));
    EXPECT_EQ(tab->quantityLabel(1)->text(), QStringLiteral("d, distance de l'étoile (al)"));
    EXPECT_EQ(tab->quantityField(0)->text(), QStringLiteral("0,8"));
    EXPECT_FALSE(tab->quantityField(0)->accessibleName().isEmpty());
    EXPECT_FALSE(tab->quantitySlider(0)->accessibleName().isEmpty());
    const QByteArray original = ScenarioWriter::toJson(*window->scenario());
    const QString reunion = QStringLiteral("retrouvailles");
    const QString table = window->tableText();

    window->editTabs()->setCurrentWidget(tab);
    QLineEdit* field = tab->quantityField(0);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("0,6"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(window->scenario()->quantities[0].value, 0.6);
    EXPECT_EQ(cell(reunion, QStringLiteral("τ (Terre)")), QStringLiteral("13,33"));
    EXPECT_EQ(cell(reunion, QStringLiteral("τ (voyageur)")), QStringLiteral("10,67"));
    EXPECT_TRUE(window->commentary()->toPlainText().contains(
        QStringLiteral("l'horloge de la Terre marque 13,33 ans et celle du voyageur 10,67 ans")))
        << window->commentary()->toPlainText().toStdString();
    EXPECT_EQ(panel()->undoAction()->text(), QStringLiteral("Annuler : modifier la grandeur « v »"));

    // The slider dragged to its end, 0.99 c: one edit when let go.
    QSlider* slider = tab->quantitySlider(0);
    const int undos = window->editor()->undoStack()->count();
    slider->setSliderDown(true);
    slider->setSliderPosition(LabScenarioPanel::SliderSteps / 2);
    slider->setSliderPosition(LabScenarioPanel::SliderSteps);
    EXPECT_EQ(window->scenario()->quantities[0].value, 0.6) << "nothing while the slider is held";
    slider->setSliderDown(false);
    EXPECT_EQ(window->scenario()->quantities[0].value, 0.99);
    EXPECT_EQ(window->editor()->undoStack()->count(), undos + 1);
    EXPECT_EQ(field->text(), QStringLiteral("0,99"));
    EXPECT_TRUE(window->commentary()->toPlainText().contains(QStringLiteral("marque 8,08 ans et celle du voyageur 1,14 ans")))
        << window->commentary()->toPlainText().toStdString();

    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ScenarioWriter::toJson(*window->scenario()), original);
    EXPECT_EQ(window->tableText(), table);
    EXPECT_EQ(field->text(), QStringLiteral("0,8"));
    EXPECT_EQ(tab->quantitySlider(0)->value(),
              int(std::lround((0.8 - 0.1) / (0.99 - 0.1) * LabScenarioPanel::SliderSteps)));

    // Out of the limits: the reader's message, nothing changed, the field back.
    QLineEdit* distance = tab->quantityField(1);
    distance->setFocus();
    distance->selectAll();
    QTest::keyClicks(distance, QStringLiteral("30"));
    QTest::keyClick(distance, Qt::Key_Return);
    EXPECT_TRUE(message().contains(QStringLiteral("d = 30 sort des limites de la grandeur, de 1 à 20"))) << message().toStdString();
    EXPECT_EQ(ScenarioWriter::toJson(*window->scenario()), original);
    EXPECT_EQ(tab->quantityField(1)->text(), QStringLiteral("4"));
}

// Galilée chosen: the scenario's Galilean commentary, whose strikes are
// simultaneous for the train too; Einstein again: the usual one.
TEST_F(LaboratoryEditingTest, TheGalileanCommentaryIsShownInGalileosPhysics)
{
    open("train-einstein");
    const QString einstein = window->commentary()->toPlainText();
    EXPECT_TRUE(einstein.contains(QStringLiteral("l'éclair avant a lieu 6 s avant l'éclair arrière"))) << einstein.toStdString();
    QRadioButton* galilee = nullptr;
    for (QRadioButton* button : window->findChildren<QRadioButton*>())
        if (button->text().contains(QStringLiteral("Galilée")))
            galilee = button;
    ASSERT_NE(galilee, nullptr);
    galilee->click();
    EXPECT_EQ(window->physics(), Physics::Galilee);
    EXPECT_TRUE(window->commentary()->toPlainText().startsWith(QStringLiteral("En physique de Galilée")));
    EXPECT_TRUE(window->commentary()->toPlainText().contains(
        QStringLiteral("les deux éclairs, simultanés dans les rails, le sont aussi dans le train")));
    window->setPhysics(Physics::Einstein);
    EXPECT_EQ(window->commentary()->toPlainText(), einstein);
}

// "Ajouter › Horloge": the new clock goes where the scene has room, its
// name and every other name shown whole.
TEST_F(LaboratoryEditingTest, ANewClockGoesWhereItsNameShowsWhole)
{
    for (const char* scenario : {"dilatation", "train-einstein"}) {
        SCOPED_TRACE(scenario);
        open(scenario);
        const int objects = int(window->scenario()->objects.size());
        panel()->add(ObjectKind::Clock);
        ASSERT_EQ(int(window->scenario()->objects.size()), objects + 1);
        const QString name = objectName(window->scenario()->objects.back()).fr;
        window->scene()->grab();
        const std::vector<LabSceneView::ShownClock>& shown = window->scene()->shownClocks();
        const auto added = std::find_if(shown.begin(), shown.end(),
                                        [&name](const LabSceneView::ShownClock& c) { return c.name == name; });
        ASSERT_NE(added, shown.end()) << name.toStdString();
        for (const LabSceneView::ShownClock& clock : shown) {
            EXPECT_EQ(clock.nameShown, clock.name);
            if (&clock != &*added && std::abs(clock.centre.y() - added->centre.y()) < 1) {
                EXPECT_GT(std::abs(clock.centre.x() - added->centre.x()), 20) << clock.name.toStdString();
            }
        }
    }
}

// "Nouveau laboratoire" and a clock added: it is at the origin, alone.
TEST_F(LaboratoryEditingTest, AnEmptyScenarioTakesItsFirstObjects)
{
    window = std::make_unique<LaboratoryWindow>();
    ASSERT_TRUE(window->replaceScenario(emptyScenario()));
    window->resize(1000, 700);
    window->show();
    EXPECT_EQ(window->events()->rowCount(), 0);
    EXPECT_EQ(window->scenarioPanel()->quantityCount(), 0);
    // Its worksheet opens too, with no moment to show.
    WorksheetDialog* sheet = window->openWorksheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    sheet->close();
    panel()->add(ObjectKind::Clock);
    panel()->add(ObjectKind::Clock);
    ASSERT_EQ(window->scenario()->objects.size(), 2u);
    EXPECT_EQ(std::get<Clock>(window->scenario()->objects[0]).x, 0);
    EXPECT_GE(std::get<Clock>(window->scenario()->objects[1]).x, 2);
    window->scene()->grab();
    ASSERT_EQ(window->scene()->shownClocks().size(), 2u);
    for (const LabSceneView::ShownClock& clock : window->scene()->shownClocks())
        EXPECT_EQ(clock.nameShown, clock.name);
}

// Property edits ended by Return or Tab, in either tab, whether the edit keeps
// the rows (a β), adds rows (the count of legs) or renames them (a frame's
// name): each edit is made once, and no editor is closed or committed in a
// view that no longer knows it (Qt says so in a warning).
TEST_F(LaboratoryEditingTest, PropertyEditsEndedByReturnOrTabGiveNoWarning)
{
    struct Case {
        const char* name;
        bool scenarioTab;
        const char* label;
        const char* typed;
        Qt::Key key;
        const char* after; // the label of a row the edit shows
    };
    const Case cases[] = {
        {"a β, Return", false, "Étape 1 : β", "0,6", Qt::Key_Return, "Étape 1 : β"},
        {"a β, Tab", false, "Étape 1 : β", "0,7", Qt::Key_Tab, "Étape 1 : β"},
        {"more legs, Return", false, "Étapes", "3", Qt::Key_Return, "Étape 3 : β"},
        {"more legs, Tab", false, "Étapes", "3", Qt::Key_Tab, "Étape 3 : β"},
        {"a frame renamed, Return", true, "Référentiel « fusée à l'aller » : nom (français)", "aller",
         Qt::Key_Return, "Référentiel « aller » : β"},
        {"a frame renamed, Tab", true, "Référentiel « fusée à l'aller » : nom (français)", "aller", Qt::Key_Tab,
         "Référentiel « aller » : β"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open("jumeaux");
        window->editTabs()->setCurrentIndex(c.scenarioTab ? 1 : 0);
        QApplication::processEvents();
        if (!c.scenarioTab)
            panel()->select(1);
        QTableView* view = c.scenarioTab ? window->scenarioPanel()->view() : panel()->propertiesView();
        LabPropertiesModel* properties =
            c.scenarioTab ? window->scenarioPanel()->properties() : panel()->properties();
        const int row = properties->row(QString::fromUtf8(c.label));
        ASSERT_GE(row, 0);
        g_warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
        view->setFocus();
        view->setCurrentIndex(properties->index(row, 1)); // the cell's editor opens
        auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        EXPECT_NE(line, nullptr);
        if (line) {
            line->selectAll();
            QTest::keyClicks(line, QString::fromUtf8(c.typed));
            QTest::keyClick(line, c.key);
        }
        // The edit is made once the editor has closed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->editor()->undoStack()->count() > 0; }));
        QApplication::processEvents();
        EXPECT_EQ(window->editor()->undoStack()->count(), 1);
        const int shown = properties->row(QString::fromUtf8(c.after));
        EXPECT_GE(shown, 0);
        if (shown >= 0 && QString::fromUtf8(c.label) == QString::fromUtf8(c.after)) {
            EXPECT_EQ(properties->index(shown, 1).data().toString(), QString::fromUtf8(c.typed));
        }
        // What the view does as the window goes (the focus leaving an editor) counts too.
        window->editor()->undoStack()->setClean();
        window.reset();
        QApplication::processEvents();
        qInstallMessageHandler(previous);
        EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
    }
}
