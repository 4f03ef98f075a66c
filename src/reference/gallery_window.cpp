// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The IKM-30 decoder lab authors
#include "reference/gallery_window.h"

#include "forms/design_fonts.h"
#include "forms/glyph_button.h"
#include "forms/page_control.h"
#include "forms/palette_colors.h"
#include "forms/picture_control.h"

#include <QMenu>
#include <QMenuBar>
#include <utility>

using namespace forms;

namespace reference {

namespace {

// Builds a picture window whose menu leaves each bring up one of eight tabbed page sets over a
// background picture. The constructor creates the menu, the page sets and their pictures up front,
// then binds each leaf to ShowOnly with its own set. ShowOnly hides the other sets and shows the
// chosen one, while activation hides them all and leaves the background in view. Both then call
// ReleaseHiddenPictures, as does a change of tab; it goes by visibility, so hiding and showing
// must come first. A picture number from 1 to 28 ties together the image resource, the object name
// and the description.
FormDesign WindowDesign()
{
    return { QStringLiteral("Samples"), QSize(762, 556), QPoint(21, 6), colors::Silver,
        QStringLiteral(":/icons/board.png"), true };
}

// What each picture shows, for a screen reader: pages 1 to 27, then the background.
const QStringList PictureDescriptions {
    QStringLiteral("Заголовок о применении ИКМ-30 в городе Туманске; текст о системе ИКМ-30-4 на соединительных линиях "
                   "между телефонными станциями; рисунок: инженер у стоек аппаратуры с телефонной трубкой."),
    QStringLiteral("Тот же заголовок; рисунок: сотрудница у стоек аппаратуры; ввод системы в эксплуатацию в 1988 году, "
                   "список обслуживаемых соединительных линий и краткое описание ИКМ-30."),
    QStringLiteral("Красный подчеркнутый заголовок о цифровой системе передачи ИКМ-15/30 и подзаголовок «Техническая "
                   "информация»; рисунок стоек аппаратуры; назначение системы и ее электропитание."),
    QStringLiteral("Тот же заголовок и рисунок; список технических данных: затухание регенерационного участка, число "
                   "каналов при 1024 и 2048 кбит/с, потребляемая мощность."),
    QStringLiteral("Заголовок ИКМ-15/30-МС; описание аппаратуры и ее основной состав."),
    QStringLiteral("Тот же заголовок; режимы работы каналов и возможность выделения каналов в промежуточном пункте."),
    QStringLiteral("Заголовок ИКМ-30 ИЖ; назначение и состав аппаратуры."),
    QStringLiteral("Тот же заголовок; список того, что обеспечивает аппаратура: групповой поток 2,048 Мбит/с, линейный "
                   "код AMI или HDB-3, интерфейс RS-232C и другое."),
    QStringLiteral("Красный заголовок о цифровых системах передачи «Кедр» и синий подзаголовок ИКМ-15, ИКМ-30, "
                   "ИКМ-120; рисунок стойки; список областей применения."),
    QStringLiteral("Те же заголовки и подзаголовок «Варианты использования»; текст и структурная схема связи "
                   "аналоговых станций через мультиплексоры БУК-15/30 М и ЦУКАТ-М."),
    QStringLiteral("Те же заголовки; вариант на 120 каналов с мультиплексорами МС-8 в виде структурной схемы."),
    QStringLiteral(
        "Те же заголовки; применение аппаратуры кросс-коммутации АЦТК-15/30 с небольшой древовидной схемой."),
    QStringLiteral("Те же заголовки; конструкция аппаратуры: размеры стоек и служебные блоки."),
    QStringLiteral("Заголовок «Блоки АЦТК-15/30» с красным курсивным подзаголовком о цифровых потоках 2048 и 1024 "
                   "кбит/с; рисунок блока рядом с телефоном; список достоинств."),
    QStringLiteral("Те же заголовки; назначение АЦТК."),
    QStringLiteral("Те же заголовки; параметры внешних интерфейсов."),
    QStringLiteral("Те же заголовки; варианты применения."),
    QStringLiteral("Те же заголовки; система контроля, электропитание, условия эксплуатации, габариты и масса."),
    QStringLiteral("Заголовок «Мультиплексор БУК-М» с подзаголовком «Достоинства»; рисунок блока рядом с телефоном; "
                   "список достоинств."),
    QStringLiteral("Тот же заголовок и рисунок с подзаголовком «Назначение»; назначение БУК-М."),
    QStringLiteral("Тот же заголовок с подзаголовками «Гибкость» и о сменных модулях; рисунок сменных плат; ячейки "
                   "приемопередатчика и регенератора."),
    QStringLiteral("Тот же заголовок и рисунок; ячейки низкочастотных окончаний и ячейки прямых абонентов."),
    QStringLiteral(
        "Тот же заголовок и рисунок; ячейки передачи данных 64 кбит/с, ячейка звукового вещания и телеграфная ячейка."),
    QStringLiteral("Тот же заголовок и рисунок; система контроля мультиплексора."),
    QStringLiteral("Красный заголовок об анализаторе трактов ИКМ-30; рисунок платы для персонального компьютера; ее "
                   "описание и требования к компьютеру."),
    QStringLiteral("Тот же заголовок; нумерованный список функций анализатора с 1 по 7."),
    QStringLiteral("Тот же заголовок; продолжение списка функций, до 12."),
    QStringLiteral("Сиреневая рамка с текстом: «В этом разделе представлены разноплановые технические средства. Эта "
                   "информация даст Вам представление о сфере использования ИКМ в существующих и перспективных "
                   "системах связи.» Ниже синим: «Выбирайте интересующий пункт в меню»."),
};

// The number is padded with zeros to two digits, so 3 gives ":/gallery/image03.jpg" and 28 gives
// ":/gallery/image28.jpg".
QString GalleryPicture(int number)
{
    return QStringLiteral(":/gallery/image%1.jpg").arg(number, 2, 10, QLatin1Char('0'));
}

// Picture numbers start at 1 and the list at 0, so picture 28 reads entry 27. A number outside the
// list yields an empty string instead of an out-of-range access.
QString PictureDescription(int number)
{
    return PictureDescriptions.value(number - 1);
}

// The set starts hidden, so the background shows until a menu item is chosen. The title must be
// set here, before AddPages, which reads it back through accessibleName() to name each picture.
PageControl* PageSet(QWidget* parent, const char* name, int x, int y, int width, const QString& title)
{
    auto* pageSet = Place(new PageControl(parent), name, x, y, width, 449);
    pageSet->setAccessibleName(title);
    SetDesignFont(pageSet, DesignFont(faces::MsSansSerif, 13), colors::Black);
    pageSet->hide();
    return pageSet;
}

// One tab page per caption, each holding one full-page picture; sheets and pictures of a page
// set are numbered on from `firstNumber`.
void AddPages(PageControl* pageSet, int firstNumber, const QStringList& captions)
{
    for (int i = 0; i < captions.size(); ++i) {
        // The page sets share one numbering without gaps: a set of five captions from 14 takes 14
        // to 18, and the next set starts at 19. Inserting a page therefore shifts the first number
        // of the sets after it, the image files and the description list together.
        const int number = firstNumber + i;
        // The sheet has no parent until addTab puts it into the page set. The picture is a child
        // of the sheet, so it is hidden and shown along with its tab.
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(number));
        auto* picture = new PictureControl(sheet);
        picture->setObjectName(QStringLiteral("Image%1").arg(number));
        picture->setGeometry(0, 4, 713, 405);
        // The picture's name joins the set's title and the tab caption, since a caption such as
        // "Стр. 1" recurs in every set: picture 3 becomes "ИКМ-15/30, Стр. 1".
        picture->SetPicture(GalleryPicture(number), pageSet->accessibleName() + QStringLiteral(", ") + captions[i],
            PictureDescription(number));
        pageSet->addTab(sheet, captions[i]);
    }
}

// The menu owns the new action; the returned pointer is kept only so that a handler can be bound
// to it.
QAction* Leaf(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QMenu* Submenu(QMenu* parent, const char* name, const QString& caption)
{
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

// The handlers are bound after all the widgets exist, because PageSets() and the menu table read
// the member pointers, which hold nothing usable until they are assigned here.
TSamples::TSamples()
    : FormWindow(WindowDesign())
{
    setObjectName(QStringLiteral("Samples"));
    QWidget* client = Client();

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    N301 = MainMenu1->addMenu(QStringLiteral("ИКМ-30 в деле"));
    N301->setObjectName(QStringLiteral("N301"));
    N302 = Submenu(N301, "N302", QStringLiteral("Пример использования ИКМ-30"));
    N1 = Leaf(N302, "N1", QStringLiteral("город Туманск"));
    N303 = Submenu(N301, "N303", QStringLiteral("Разнообразные системы ИКМ-30"));
    N15301 = Leaf(N303, "N15301", QStringLiteral("ИКМ-15/30"));
    N15302 = Leaf(N303, "N15302", QStringLiteral("ИКМ-15/30 МС"));
    N304 = Leaf(N303, "N304", QStringLiteral("ИКМ-30 ИЖ"));
    N3 = Leaf(N303, "N3", QStringLiteral("ЦСП \"Кедр\""));
    N2 = Submenu(N301, "N2", QStringLiteral("Перспективные разработки"));
    N15303 = Leaf(N2, "N15303", QStringLiteral("Блоки АЦТК-15/30"));
    N15304 = Leaf(N2, "N15304", QStringLiteral("Мультиплексор БУК-М"));
    N4 = Submenu(N301, "N4", QStringLiteral("Средства измерения ИКМ"));
    N5 = Leaf(N4, "N5", QStringLiteral("Анализатор трактов ИКМ"));
    SetMenuBar(MainMenu1);

    // Created before the page sets, so that as an earlier sibling it lies beneath them. No code
    // here hides it: a page set covers it, and hiding the set brings it back into view.
    Image28 = Place(new PictureControl(client), "Image28", 24, 36, 713, 405);
    Image28->SetPicture(GalleryPicture(28), QStringLiteral("ИКМ в жизни"), PictureDescription(28));

    const QString page = QStringLiteral("Стр. %1");
    const QString latinPage = QStringLiteral("Cтр. %1"); // the first letter is the Latin C
    // The build order is not the picture order: this set takes pictures 3 and 4, and the next one
    // takes 1 and 2. The first number passed to AddPages decides which pictures a set gets.
    Ikm = PageSet(client, "Ikm", 14, 5, 723, QStringLiteral("ИКМ-15/30"));
    AddPages(Ikm, 3, { page.arg(1), page.arg(2) });
    tumansk = PageSet(client, "tumansk", 16, 8, 721, QStringLiteral("город Туманск"));
    AddPages(tumansk, 1, { page.arg(1), page.arg(2) });
    IkmMs = PageSet(client, "IkmMs", 12, 5, 723, QStringLiteral("ИКМ-15/30 МС"));
    AddPages(IkmMs, 5, { page.arg(1), page.arg(2) });
    IkmIz = PageSet(client, "IkmIz", 12, 5, 723, QStringLiteral("ИКМ-30 ИЖ"));
    AddPages(IkmIz, 7, { page.arg(1), page.arg(2) });
    IkmKedr = PageSet(client, "IkmKedr", 12, 5, 723, QStringLiteral("ЦСП \"Кедр\""));
    AddPages(IkmKedr, 9, { page.arg(1), page.arg(2), latinPage.arg(3), page.arg(4), page.arg(5) });
    Actk = PageSet(client, "Actk", 12, 5, 723, QStringLiteral("Блоки АЦТК-15/30"));
    AddPages(Actk, 14, { page.arg(1), page.arg(2), latinPage.arg(3), page.arg(4), page.arg(5) });
    Buk = PageSet(client, "Buk", 12, 5, 723, QStringLiteral("Мультиплексор БУК-М"));
    AddPages(Buk, 19, { page.arg(1), page.arg(2), latinPage.arg(3), page.arg(4), page.arg(5), latinPage.arg(6) });
    Analis = PageSet(client, "Analis", 12, 5, 723, QStringLiteral("Анализатор трактов ИКМ"));
    AddPages(Analis, 25, { page.arg(1), page.arg(2), latinPage.arg(3) });

    BitBtn1 = Place(new GlyphButton(client), "BitBtn1", 326, 472, 123, 33);
    BitBtn1->setText(QStringLiteral("Выход"));
    SetDesignFont(BitBtn1, DesignFont(faces::MsSansSerif, 13), colors::Maroon);
    BitBtn1->SetGlyph(QStringLiteral(":/glyphs/exit.png"));
    BitBtn1->SetSpacing(20);

    // The keyboard order follows the menu, with tumansk first, not the order of PageSets(). Hidden
    // widgets are skipped, so Tab moves between the one shown set and the exit button.
    SetTabOrder({ tumansk, Ikm, IkmMs, IkmIz, IkmKedr, Actk, Buk, Analis, BitBtn1 });

    SetActivationHandler(this, &TSamples::FormCreate);
    // Each menu item shows its page set alone.
    const std::pair<QAction*, PageControl*> menuItems[] { { N1, tumansk }, { N15301, Ikm }, { N15302, IkmMs },
        { N304, IkmIz }, { N3, IkmKedr }, { N15303, Actk }, { N15304, Buk }, { N5, Analis } };
    for (const auto& [item, pageSet] : menuItems)
        BindHandler(item, &QAction::triggered, this, &TSamples::ShowOnly, pageSet);
    BindHandler(BitBtn1, &GlyphButton::clicked, this, &TSamples::BitBtn3Click);
    // Connected only now that all tabs are in, because adding the first tab to an empty set
    // already changes its current page and would run these handlers during the build.
    for (PageControl* pageSet : PageSets()) {
        // The old tab's page is already hidden when this signal arrives, so its picture counts as
        // invisible and is released. Slots run in the order they were connected, so the release
        // comes before the new page is exposed.
        connect(pageSet, &PageControl::currentChanged, this, &TSamples::ReleaseHiddenPictures);
        // A tab's page is shown after being hidden: a screen reader must see it again.
        connect(pageSet, &PageControl::currentChanged, this, [pageSet] { ExposeShown(pageSet->currentWidget()); });
    }
    // Puts the window into its opening state at once, without waiting for the first activation.
    FormCreate();
}

TSamples::~TSamples() = default;

// Hiding and signal connections both go through this list, so a page set left out of it would stay
// on screen when another is chosen.
std::array<PageControl*, 8> TSamples::PageSets() const
{
    return { Ikm, tumansk, IkmMs, IkmIz, IkmKedr, Actk, Buk, Analis };
}

// Runs at the end of the constructor and again as the activation handler. Repeating it does no
// harm: sets already hidden stay hidden, and pictures already released are skipped.
void TSamples::FormCreate()
{
    for (PageControl* pageSet : PageSets())
        pageSet->hide();
    ReleaseHiddenPictures();
}

void TSamples::BitBtn3Click()
{
    close();
}

void TSamples::ShowOnly(PageControl* pageSet)
{
    // The chosen set is left out of the hiding, so choosing the item of the set already on screen
    // does not make it vanish and reappear, and its current tab is kept.
    for (PageControl* other : PageSets())
        if (other != pageSet)
            other->hide();
    ShowControls({ pageSet });
    ReleaseHiddenPictures();
}

// The search covers all descendants, and isVisible() is false for a picture whose tab, page set or
// window is hidden. Being covered does not count as hidden, so the background stays decoded behind
// an open page set. Going from page 1 to page 2 of Ikm thus releases picture 3 and keeps 4 and 28.
void TSamples::ReleaseHiddenPictures()
{
    for (PictureControl* picture : findChildren<PictureControl*>())
        if (picture->IsDecoded() && !picture->isVisible())
            picture->Release();
}

} // namespace reference
