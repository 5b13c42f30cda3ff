/*
 * The card table window. The constructor builds the spots, labels, buttons, time bar and a
 * one-second timer, then Form_Load reads the stored high score, card back and high run. Deal
 * shuffles and lays out the cards through ReSetCards and starts the timer. A spot click either
 * turns a stock card or moves a matching card onto the face-up spot, scores the run and opens the
 * cards it uncovers. Clearing the tableau, pressing Take Score or running out of time each lead to
 * cmdTake_Click, which deals the next round or ends the game. Score arithmetic goes through
 * checked, and m_sequenceDepth keeps plays out of the end-of-round sequences.
 */
#include "table/frmvorlina.h"

#include "images/pictures.h"
#include "runtime/convert.h"
#include "runtime/datafile.h"
#include "runtime/runtime.h"
#include "table/frmbacks.h"
#include "table/frmteampic.h"
#include "table/rules.h"
#include "table/tablelinks.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionProgressBar>
#include <QStylePainter>
#include <QTimer>

#include <limits>

namespace {

// Sizes and places here are in twips, and fromTwips turns them into pixels.
constexpr int WindowWidth = 8580;
constexpr int WindowHeight = 6915;
constexpr int SpotWidth = 1125;
constexpr int SpotHeight = 1500;

// Form_Load reads HighScore with get(10, …) from ScoresFile and reads get(1, …) from the other
// two. ScoreRun writes a new high run back with put(1, …).
const QString ScoresFile = QStringLiteral("qimscores.dat");
const QString BacksFile = QStringLiteral("qimbacks.dat");
const QString RunFile = QStringLiteral("qimruntot.dat");
// Every data file of the game, the score window's names among them.
const QStringList DataFiles = {ScoresFile, QStringLiteral("names.dat"), RunFile, BacksFile};

// Left and top of each spot: the tableau row by row, then the face-up card and the stock.
constexpr std::array<QPoint, SpotCount> SpotPlaces = {{
    {1920, 240}, {5520, 240},
    {1320, 840}, {2520, 840}, {4920, 840}, {6120, 840},
    {720, 1440}, {1920, 1440}, {3120, 1440}, {4320, 1440}, {5520, 1440}, {6720, 1440},
    {120, 2040}, {1320, 2040}, {2520, 2040}, {3720, 2040}, {4920, 2040}, {6120, 2040}, {7320, 2040},
    {720, 2640}, {1920, 2640}, {3120, 2640}, {4320, 2640}, {5520, 2640}, {6720, 2640},
    {3720, 3240},
    {4320, 5280}, // the face-up card
    {3120, 5280}, // the stock
}};

// The tableau spots a deal lays face up: none covers them.
constexpr std::array<int, 5> OpenAtDeal = {19, 20, 23, 24, 25};

// A short alias used throughout the Labels table.
constexpr Face Futura = Face::FuturaMdBT;

// Every label of the table is bold Futura.
const LabelDesign<frmVorlina> Labels[] = {
    {&frmVorlina::lblHighRunlbl, "High Run:", {120, 120, 1455, 375}, Futura, 14.25, true,
     Bgr::Red},
    {&frmVorlina::lblHighRun, "0", {360, 480, 735, 375}, Futura, 15.75, true, Bgr::Green},
    {&frmVorlina::lblHighScorelbl, "High Score:", {6840, 120, 1695, 375}, Futura, 14.25, true,
     Bgr::Red},
    {&frmVorlina::lblHighScore, "99999", {7320, 480, 1215, 375}, Futura, 15.75, true,
     Bgr::Green},
    {&frmVorlina::lblSpot0, "1000", {2040, 360, 975, 255}, Futura, 12, true, Bgr::Yellow},
    {&frmVorlina::lblSpot1, "1000", {5640, 360, 975, 255}, Futura, 12, true, Bgr::Yellow},
    {&frmVorlina::lblBonuslbl, "CARD BONUS:", {2640, 1560, 3255, 495}, Futura, 21.75, true,
     Bgr::Red},
    {&frmVorlina::lblBonus, "999", {3720, 2280, 1215, 615}, Futura, 24, true, Bgr::Magenta},
    {&frmVorlina::lblCardslbl, "Cards Left:", {360, 5760, 1455, 375}, Futura, 12, true, Bgr::Red,
     Qt::AlignLeft | Qt::AlignTop},
    {&frmVorlina::lblCards, "25", {2160, 5760, 495, 375}, Futura, 14.25, true, Bgr::Yellow,
     Qt::AlignRight | Qt::AlignTop},
    {&frmVorlina::lblRunlbl, "Run:", {5760, 5640, 1215, 375}, Futura, 15.75, true, Bgr::Red},
    {&frmVorlina::lblRun, "0", {7200, 5640, 975, 375}, Futura, 18, true, Bgr::Cyan},
    {&frmVorlina::lblScorelbl, "Score:", {5760, 6240, 1215, 375}, Futura, 15.75, true,
     Bgr::Red},
    {&frmVorlina::lblScore, "0", {7080, 6240, 1335, 375}, Futura, 18, true, Bgr::Yellow},
    {&frmVorlina::lblTime, "Time Left:", {120, 6480, 1335, 255}, Futura, 12, true, Bgr::Red,
     Qt::AlignLeft | Qt::AlignTop},
};

// One button of the table: the member that the constructor stores the new button into, its caption
// and its place.
struct ButtonSpec
{
    // A pointer to a member, so one loop can fill cmdDeal, cmdExit and the rest in turn.
    QPushButton *frmVorlina::*button;
    const char *caption;
    TwipsRect rect;
};

// In tab order.
const ButtonSpec Buttons[] = {
    {&frmVorlina::cmdDeal, "Deal", {1920, 4320, 1095, 495}},
    {&frmVorlina::cmdExit, "Exit", {5520, 4320, 1095, 495}},
    {&frmVorlina::cmdMenu, "Menu", {3720, 240, 1095, 495}},
    {&frmVorlina::cmdTake, "Take Score", {6240, 4560, 1575, 735}},
    {&frmVorlina::cmdScores, "High Scores", {3720, 840, 1095, 495}},
};

// On the same row as lblTime, just right of that label's end at 1455.
constexpr TwipsRect TimeBarRect = {1440, 6480, 1455, 255};

// A control of the table that looks the same whether or not the table is switched off: the
// switched-off table takes no input, but nothing on it turns grey. The table never switches
// off one of these controls alone.
template <typename Control, typename Option, QStyle::ControlElement Element>
class SteadyControl : public Control
{
public:
    using Control::Control;

protected:
    // Draws through the style directly instead of the base class, so the option's state can be
    // edited before drawing.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        Option option;
        this->initStyleOption(&option);
        // Switched off, it neither turns grey nor lights up under the pointer: it takes no click.
        if (!this->isEnabled())
            option.state &= ~QStyle::State_MouseOver;
        // Always marked enabled, so the style uses the normal look even when the widget is
        // disabled.
        option.state |= QStyle::State_Enabled;
        // initStyleOption would pick the Disabled colour group for a disabled widget. The group is
        // therefore chosen from window activity alone.
        option.palette.setCurrentColorGroup(this->isActiveWindow() ? QPalette::Active
                                                                   : QPalette::Inactive);
        painter.drawControl(Element, option);
    }
};

using TableButton = SteadyControl<QPushButton, QStyleOptionButton, QStyle::CE_PushButton>;
using TimeBar = SteadyControl<QProgressBar, QStyleOptionProgressBar, QStyle::CE_ProgressBar>;

// Counts the end-of-round sequences running, so that none starts inside another.
class SequenceScope
{
public:
    // Raised on entry and lowered when the scope ends, so early returns still unwind it.
    // ClearBonus calling cmdTake_Click raises it to 2, and it falls back to 0 in order.
    explicit SequenceScope(int &depth) : m_depth(depth) { ++m_depth; }
    ~SequenceScope() { --m_depth; }
    // Copies are forbidden, so no second object can lower the same counter twice.
    SequenceScope(const SequenceScope &) = delete;
    SequenceScope &operator=(const SequenceScope &) = delete;

private:
    int &m_depth;
};

// The face of the card number a Tag holds; the Tags are written only by the deal.
const QPixmap &faceOf(const QString &tag)
{
    // Val reads the number in the Tag. Faces are zero-based, so a tag of "5" gives cardFace(4),
    // and any number outside 1 .. FaceCount gives the blank card.
    const double card = Val(tag);
    return card >= 1 && card <= FaceCount ? cardFace(static_cast<int>(card) - 1) : blankCard();
}

} // namespace

// Custom hints leave only a title bar and a close box, with no minimise or maximise buttons.
frmVorlina::frmVorlina(Runtime &rt, TableLinks *links, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint),
      m_rt(rt), m_links(links)
{
    setWindowTitle(QStringLiteral("Vorlina"));
    setWindowIcon(programIcon());
    // The table never resizes, so every twips place below stays valid.
    setFixedSize(fromTwips(WindowWidth), fromTwips(WindowHeight));
    // The stored place is the client area's, as the side windows' are.
    setGeometry(QRect(fromTwips(TableStoredOrigin.x()), fromTwips(TableStoredOrigin.y()),
                      width(), height()));
    // Blue is also the background that makeLabels is given below.
    setBackColour(this, Bgr::Blue);

    // Created in drawing order: each spot over the one before it, the labels over the spots.
    for (int i = 0; i < SpotCount; ++i) {
        // Created in index order, so a later spot covers an earlier one where they overlap. Spot
        // 25 starts 600 twips below spots 21 and 22, which are 1500 tall, so it lies over both.
        imgSpot[i] = new ImageControl(this);
        imgSpot[i]->setGeometry(fromTwips(
            TwipsRect{SpotPlaces[i].x(), SpotPlaces[i].y(), SpotWidth, SpotHeight}));
        imgSpot[i]->setPicture(blankCard());
        // i is captured by value, so each spot reports its own index to imgSpot_Click.
        connect(imgSpot[i], &ImageControl::clicked, this, [this, i] { imgSpot_Click(i); });
    }
    // Made after the spots so the labels draw over them; lblSpot0 and lblSpot1 sit on spots 0 and
    // 1.
    makeLabels(this, Labels, Bgr::Blue);
    QWidget *previous = nullptr;
    for (const ButtonSpec &design : Buttons) {
        // A SteadyControl, so the buttons do not grey out while the table is switched off.
        auto *button = new TableButton(QString::fromLatin1(design.caption), this);
        button->setGeometry(fromTwips(design.rect));
        // Not the Enter button, but Enter presses it while it has the focus.
        button->setAutoDefault(true);
        // Stores the button through the member pointer; cmdDeal and the others must be set before
        // the connects below use them.
        this->*design.button = button;
        // Chains the tab order along the Buttons array.
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
    // The only button with its own font; the others keep the default.
    cmdTake->setFont(formsFont(Face::MSSansSerif, 13.5, true));
    connect(cmdDeal, &QPushButton::clicked, this, &frmVorlina::cmdDeal_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmVorlina::cmdExit_Click);
    connect(cmdMenu, &QPushButton::clicked, this, &frmVorlina::cmdMenu_Click);
    connect(cmdScores, &QPushButton::clicked, this, &frmVorlina::cmdScores_Click);
    connect(cmdTake, &QPushButton::clicked, this, &frmVorlina::cmdTake_Click);

    ProgressBar1 = new TimeBar(this);
    ProgressBar1->setGeometry(fromTwips(TimeBarRect));
    // The bar counts seconds: Timer1_Timer sets it to TimeLeft on every tick.
    ProgressBar1->setRange(0, RoundSeconds);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    // Takes no focus, so Tab passes from button to button only.
    ProgressBar1->setFocusPolicy(Qt::NoFocus);

    Timer1 = new QTimer(this);
    // One tick per second; each tick takes one second off TimeLeft.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmVorlina::Timer1_Timer);

    // Runs last, because it hides labels and sets texts on controls created above.
    Form_Load();
    cmdDeal->setFocus();
}

frmVorlina::~frmVorlina() = default;

// Created on first use, owned by the table, and reused on every later call.
frmBacks &frmVorlina::backs()
{
    if (!m_backs)
        m_backs = std::make_unique<frmBacks>(m_rt, *this);
    return *m_backs;
}

// Created on first use like backs(), and kept for the table's lifetime.
frmTeamPic &frmVorlina::teamPic()
{
    if (!m_teamPic)
        m_teamPic = std::make_unique<frmTeamPic>(*this);
    return *m_teamPic;
}

// The sum arrives in qint64 so the range test itself cannot overflow. Out of range, the runtime is
// told and the value is clamped toward its sign: checked<qint16>(40000) reports and returns 32767,
// and a negative overflow returns the minimum.
template <typename T> T frmVorlina::checked(qint64 value)
{
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) {
        m_rt.fail(this, QStringLiteral("Overflow"));
        return value < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    }
    return static_cast<T>(value);
}

// The block closes the DataFile before the value is judged. Any index outside 0 .. BackCount - 1,
// for example -3 or BackCount itself, becomes back 0.
qint16 frmVorlina::readBackIndex(qint16 current)
{
    qint16 index = current;
    {
        DataFile file(m_rt, this, BacksFile);
        file.get(1, index);
    }
    // A damaged or foreign file may hold any number: only backs 0 .. 9 exist.
    return index >= 0 && index < BackCount ? index : 0;
}

void frmVorlina::Form_Load()
{
    // A write that a kill or a power cut cut short is finished or taken back before any file
    // is read.
    DataFile::recover(DataFiles);
    // Seeds the runtime's random numbers before any shuffle.
    m_rt.Randomize();
    TimeLeft = RoundSeconds;
    TeamPicDone = 0;
    Round = 1;
    Score = 0;
    // The timer stays off until a Deal starts it.
    Timer1->stop();
    lblSpot0->hide();
    lblSpot1->hide();
    lblBonuslbl->hide();
    lblBonus->hide();
    cmdTake->hide();
    {
        DataFile file(m_rt, this, ScoresFile);
        file.get(10, HighScore);
    }
    lblHighScore->setText(QString::number(HighScore));
    CardBack = readBackIndex(CardBack);
    {
        DataFile file(m_rt, this, RunFile);
        file.get(1, HighRun);
    }
    lblHighRun->setText(QString::number(HighRun));
    // Until the first Deal, every spot shows the back and takes no click.
    for (ImageControl *spot : imgSpot) {
        spot->setEnabled(false);
        spot->setPicture(cardBack(CardBack));
    }
    // m_links may be null, and every use of it below is guarded.
    if (m_links)
        m_links->LoadNames();
}

// Callers must set CardNum first; GameVal receives its rank.
void frmVorlina::GetGameVal()
{
    GameVal = rankOf(CardNum);
}

// Stock holds 1-based card numbers, hence the card - 1 below. The Tag first gets the card number,
// and SpotTag then turns it into a rank for later comparisons.
void frmVorlina::FlipCard()
{
    // The stock spot is hidden once all its cards are turned.
    if (StockPos < 0 || StockPos >= StockSize)
        return;
    const qint16 card = Stock[StockPos];
    imgSpot[FaceUpSpot]->setPicture(cardFace(card - 1));
    imgSpot[FaceUpSpot]->Tag = QString::number(card);
    SpotTag();
    // A turned stock card breaks the run, so the next play starts again from RunStep.
    RunCount = 0;
    lblRun->setText(QStringLiteral("0"));
    ++StockPos;
    // After the increment this is the number of cards left: with StockPos equal to StockSize - 1
    // it shows 1, and the next flip hides the stock.
    lblCards->setText(QString::number(StockSize - StockPos));
    if (StockPos == StockSize)
        imgSpot[StockSpot]->hide();
}

// The played card's picture and Tag become the face-up card, and the played spot disappears. Only
// spots 0 and 1, the two under lblSpot0 and lblSpot1, add PeakBonus on top of the run score.
void frmVorlina::MoveCard()
{
    ImageControl *played = imgSpot[SpotNum];
    imgSpot[FaceUpSpot]->setPicture(played->picture());
    imgSpot[FaceUpSpot]->Tag = played->Tag;
    played->hide();
    if (SpotNum == 0) {
        Score = checked<qint32>(qint64(Score) + PeakBonus);
        lblScore->setText(QString::number(Score));
        lblSpot0->show();
    }
    if (SpotNum == 1) {
        Score = checked<qint32>(qint64(Score) + PeakBonus);
        lblScore->setText(QString::number(Score));
        lblSpot1->show();
    }
    // The copied Tag holds the deal's card number, so it must be turned into a rank before the
    // next comparison.
    SpotTag();
    ScoreRun();
}

// Afterwards the face-up Tag holds a rank, not a card number. imgSpot_Click compares the clicked
// card's rank against that rank.
void frmVorlina::SpotTag()
{
    CardNum = checked<qint16>(qRound64(Val(imgSpot[FaceUpSpot]->Tag)));
    GetGameVal();
    imgSpot[FaceUpSpot]->Tag = QString::number(GameVal);
}

// Runs after every click, even one that only beeped. When all of the first CountedSpots spots are
// hidden, the round is won and ClearBonus starts.
void frmVorlina::EnableOpenCards()
{
    GoneCount = 0;
    for (int spot = 0; spot < TableauSize; ++spot)
        SpotOpen(spot);
    for (int spot = 0; spot < CountedSpots; ++spot) {
        if (imgSpot[spot]->isHidden())
            ++GoneCount;
    }
    if (GoneCount == CountedSpots)
        ClearBonus();
}

// A negative first cover marks a spot never covered, and a negative second cover marks a spot
// under one card only. The spot opens only when every card covering it has been played.
void frmVorlina::SpotOpen(int spot)
{
    const Cover cover = CoveredBy[spot];
    if (cover.first < 0)
        return; // never covered: the deal opens it
    const bool firstGone = imgSpot[cover.first]->isHidden();
    const bool secondGone = cover.second < 0 || imgSpot[cover.second]->isHidden();
    if (firstGone && secondGone) {
        imgSpot[spot]->setEnabled(true);
        imgSpot[spot]->setPicture(faceOf(imgSpot[spot]->Tag));
    }
}

void frmVorlina::ReSetCards()
{
    // Re-read on every deal, so a back chosen since the last deal takes effect.
    CardBack = readBackIndex(CardBack);
    for (int i = 0; i <= FaceUpSpot; ++i) {
        ImageControl *spot = imgSpot[i];
        // Deck positions are 1-based: spot 0 gets Deck(1).
        spot->Tag = QString::number(static_cast<int>(shuffle.Deck(i + 1)));
        spot->setPicture(cardBack(CardBack));
        spot->show();
        spot->setEnabled(false);
    }
    auto turnUp = [this](int i) {
        imgSpot[i]->setEnabled(true);
        imgSpot[i]->show();
        imgSpot[i]->setPicture(faceOf(imgSpot[i]->Tag));
    };
    for (const int i : OpenAtDeal)
        turnUp(i);
    turnUp(FaceUpSpot);
    // The stock continues the deck from position 28: Stock[0] is Deck(28).
    for (int i = 0; i < StockSize; ++i)
        Stock[i] = static_cast<qint16>(shuffle.Deck(i + 28));
    imgSpot[StockSpot]->setEnabled(true);
    // Shown again, because FlipCard hid it when the last stock card was turned.
    imgSpot[StockSpot]->show();
    imgSpot[StockSpot]->setPicture(cardBack(CardBack));
    // Shows its face but takes no click. StockPos is reset by cmdDeal_Click after this returns.
    imgSpot[FaceUpSpot]->setEnabled(false);
    SpotTag();
    RunCount = 0;
    lblScore->setText(QString::number(Score));
    lblRun->setText(QStringLiteral("0"));
    lblCards->setText(QString::number(StockSize));
}

// RunCount grows by RunStep on each play in a run, and the grown value is added to Score. The
// third play in a row therefore adds 3 × RunStep, and cards shows 3.
void frmVorlina::ScoreRun()
{
    const qint16 run = checked<qint16>(qint64(RunCount) + RunStep);
    const qint32 score = checked<qint32>(qint64(Score) + run);
    RunCount = run;
    Score = score;
    lblScore->setText(QString::number(Score));
    const qint16 cards = RunCount / RunStep;
    lblRun->setText(QString::number(cards));
    if (cards > HighRun) {
        HighRun = cards;
        lblHighRun->setText(QString::number(HighRun));
        // A new high run is written at once, not at game end.
        DataFile file(m_rt, this, RunFile);
        file.put(1, HighRun);
    }
}

void frmVorlina::pause(double length)
{
    const double start = m_rt.Timer();
    for (;;) {
        double elapsed = m_rt.Timer() - start;
        if (elapsed < 0)
            elapsed += 86400.0; // the clock passed midnight
        if (elapsed >= length)
            return;
        m_rt.DoEvents(length - elapsed);
    }
}

void frmVorlina::Pause1()
{
    pause(0.15);
}

void frmVorlina::Pause2()
{
    pause(1.0);
}

// The score is offered to the top ten before it is reset, so HighScores must come before Score =
// 0.
void frmVorlina::GameOver()
{
    lblBonuslbl->setText(QStringLiteral("GAME OVER"));
    lblBonuslbl->show();
    if (m_links)
        m_links->HighScores(Score, HighScore);
    lblBonus->hide();
    cmdTake->hide();
    cmdDeal->show();
    cmdExit->show();
    cmdMenu->show();
    cmdScores->show();
    Round = 1;
    Score = 0;
    // The cards the last round left open must not score into the next game.
    for (ImageControl *spot : imgSpot)
        spot->setEnabled(false);
}

// The bonus is CardBonusPerCard for each card still in the stock. With 5 left, the label steps
// through 1× to 5× CardBonusPerCard at 0.15 s each while lblCards counts down to 0. It then falls
// into cmdTake_Click for the time bonus, at sequence depth 2.
void frmVorlina::ClearBonus()
{
    SequenceScope sequence(m_sequenceDepth);
    Timer1->stop();
    cmdTake->hide();
    lblBonuslbl->setText(QStringLiteral("YOU DID IT!!"));
    lblBonuslbl->show();
    Pause2();
    lblBonuslbl->setText(QStringLiteral("CARD BONUS:"));
    lblBonus->setText(QStringLiteral("0"));
    lblBonus->show();
    const qint16 cards = StockSize - StockPos;
    for (qint16 i = 1; i <= cards; ++i) {
        lblBonus->setText(QString::number(CardBonusPerCard * i));
        Score = checked<qint32>(qint64(Score) + CardBonusPerCard);
        lblScore->setText(QString::number(Score));
        lblCards->setText(QString::number(StockSize - StockPos - i));
        Pause1();
    }
    Pause2();
    cmdTake_Click();
}

void frmVorlina::cmdDeal_Click()
{
    // Shuffles before ReSetCards reads the deck, and ReSetCards must run before StockPos is reset.
    shuffle.ShuffleDeck(m_rt);
    ReSetCards();
    StockPos = 0;
    TimeLeft = RoundSeconds;
    Timer1->start();
    lblSpot0->hide();
    lblSpot1->hide();
    lblBonuslbl->hide();
    lblBonus->hide();
    // During a round only Take Score is offered.
    cmdDeal->hide();
    cmdTake->show();
    cmdExit->hide();
    cmdMenu->hide();
    cmdScores->hide();
}

void frmVorlina::cmdExit_Click()
{
    m_rt.End(0);
}

void frmVorlina::cmdMenu_Click()
{
    if (!m_links)
        return;
    m_links->showMenu();
    // The table stays switched off while the menu is up, and closeEvent then refuses to close it.
    setEnabled(false);
}

void frmVorlina::cmdScores_Click()
{
    if (!m_links)
        return;
    m_links->showScores();
    setEnabled(false);
}

// Round goes up first, and every remaining second adds TimeBonusPerSecond while the bar steps
// down. With TimeLeft 12, the bar goes 11, 10 … 0.
void frmVorlina::cmdTake_Click()
{
    SequenceScope sequence(m_sequenceDepth);
    Timer1->stop();
    cmdTake->hide();
    lblBonuslbl->setText(QStringLiteral("TIME BONUS:"));
    lblBonuslbl->show();
    lblBonus->setText(QStringLiteral("0"));
    lblBonus->show();
    Round = checked<qint16>(qint64(Round) + 1);
    const qint16 seconds = TimeLeft;
    for (qint16 i = 1; i <= seconds; ++i) {
        lblBonus->setText(QString::number(TimeBonusPerSecond * i));
        Score = checked<qint32>(qint64(Score) + TimeBonusPerSecond);
        lblScore->setText(QString::number(Score));
        ProgressBar1->setValue(TimeLeft - i);
        Pause1();
    }
    Pause2();
    // The first Take (Round becomes 2) always deals again. The second (Round 3) deals again only
    // when Score exceeds BonusRoundScore, and the third always ends the game.
    if (Round == 2 || (Round == 3 && Score > BonusRoundScore)) {
        lblBonuslbl->setText(QStringLiteral("Round: ") + QString::number(Round));
        lblBonuslbl->show();
        lblBonus->hide();
        Pause2();
        cmdDeal_Click();
        return;
    }
    // Only an exact match of PictureScore shows the picture. The loop waits, handling events,
    // until TeamPicDone becomes nonzero.
    if (Score == PictureScore) {
        teamPic().show();
        setEnabled(false);
        while (TeamPicDone == 0)
            Pause1();
    }
    TeamPicDone = 0;
    GameOver();
}

void frmVorlina::imgSpot_Click(int index)
{
    // An end-of-round sequence takes no plays: one inside it could clear the tableau and
    // start a second sequence within the first.
    if (inSequence() || index < 0 || index >= SpotCount)
        return;
    if (index == StockSpot) {
        FlipCard();
        return;
    }
    // A tableau Tag holds the deal's card number, which is read and then turned into its rank.
    CardNum = checked<qint16>(qRound64(Val(imgSpot[index]->Tag)));
    GetGameVal();
    SpotNum = static_cast<qint16>(index);
    if (playsOnto(Val(imgSpot[FaceUpSpot]->Tag), GameVal))
        MoveCard();
    else
        m_rt.Beep();
    // Runs whether or not the play succeeded.
    EnableOpenCards();
}

void frmVorlina::Timer1_Timer()
{
    // At 1 a tick shows 0, and only the next tick, reaching -1, ends the round. The player
    // therefore sees 0 for a full second, and the time bonus is then nothing.
    TimeLeft = checked<qint16>(qint64(TimeLeft) - 1);
    if (TimeLeft == -1) {
        SequenceScope sequence(m_sequenceDepth);
        // Stopped before the box: no tick may count down while it is up.
        Timer1->stop();
        m_rt.MsgBox(this, QStringLiteral("time is up!!!"));
        TimeLeft = 0;
        cmdTake_Click();
    }
    // If cmdTake_Click dealt a new round, TimeLeft is already RoundSeconds here, so the bar starts
    // full.
    ProgressBar1->setValue(TimeLeft);
}

void frmVorlina::closeEvent(QCloseEvent *event)
{
    // Switched off, the table takes no input, its close box included: a game waiting on the
    // picture screen would otherwise end before its score is offered to the top ten.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    // Closing the table ends the program, as Exit does.
    event->accept();
    m_rt.End(0);
}
