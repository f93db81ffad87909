/*
 * Builds a frameless, stay-on-top splash window: a framed panel with a painted picture on the left
 * and centred plain-text labels on the right naming the government, the systems and the version.
 * figura draws the picture on a transparent 150×150 pixmap each time it is called; rotulo makes
 * one named label with its own point size and weight. exibir centres the window on the primary
 * screen and forces it to paint at once.
 */
#include "shell/forms/apresent.h"

#include "core/versao.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace diads {

namespace {
// A coffee branch over the state's colours: two beans and leaves.
QPixmap figura()
{
    QPixmap pixmap(150, 150);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // The diagonal gradient runs from green at the top left to yellow at the bottom right, across
    // the 140-pixel disc drawn inside a 5-pixel margin.
    QLinearGradient fundo(0, 0, 150, 150);
    fundo.setColorAt(0, QColor(0, 110, 60));
    fundo.setColorAt(1, QColor(230, 190, 40));
    p.setBrush(fundo);
    p.setPen(Qt::NoPen);
    p.drawEllipse(5, 5, 140, 140);

    p.setBrush(QColor(40, 140, 50));
    p.setPen(QPen(QColor(20, 80, 30), 2));
    // Each leaf is drawn about (75, 60) rotated by -35 or 35 degrees; save and restore keep one
    // rotation from carrying over to the next leaf or to the beans.
    for (int angulo : {-35, 35}) {
        p.save();
        p.translate(75, 60);
        p.rotate(angulo);
        p.drawEllipse(QRectF(-12, -45, 24, 50));
        p.restore();
    }

    p.setPen(QPen(QColor(60, 20, 10), 2));
    p.setBrush(QColor(150, 30, 20));
    for (int x : {55, 95}) {
        // The bean at x=55 spans 38 to 72 across and 78 to 122 down.
        p.drawEllipse(QRectF(x - 17, 78, 34, 44));
        QPainterPath sulco;
        sulco.moveTo(x, 82);
        sulco.cubicTo(x - 7, 95, x + 7, 105, x, 118);
        // The groove is drawn unfilled, then the bean brush is set again for the next bean.
        p.setBrush(Qt::NoBrush);
        p.drawPath(sulco);
        p.setBrush(QColor(150, 30, 20));
    }
    return pixmap;
}

QLabel *rotulo(const QString &name, const QString &text, int tamanho, bool negrito, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text keeps the labels from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(tamanho);
    font.setBold(negrito);
    label->setFont(font);
    return label;
}
} // namespace

TF_Apresent::TF_Apresent(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("F_Apresent"));

    auto *moldura = new QFrame(this);
    moldura->setFrameStyle(QFrame::Panel | QFrame::Raised);
    moldura->setLineWidth(2);

    auto *imagem = new QLabel(moldura);
    imagem->setObjectName(QStringLiteral("Image1"));
    imagem->setPixmap(figura());

    auto *textos = new QVBoxLayout;
    textos->addWidget(rotulo(QStringLiteral("lab_governo"), QStringLiteral("Governo do Estado do Varunga"),
                             11, true, moldura));
    textos->addWidget(rotulo(QStringLiteral("lab_secretaria"),
                             QStringLiteral("Secretaria de Estado da Fazenda"), 10, false, moldura));
    textos->addSpacing(10);
    textos->addWidget(
        rotulo(QStringLiteral("lab_sistema"),
               QStringLiteral("DIA-ICMS / DS MEE-EPPE / DS / DS Indústria / Movimento de Café Cru"), 10, true,
               moldura));
    textos->addSpacing(10);
    textos->addWidget(rotulo(QStringLiteral("lab_versao"), QStringLiteral("Versão ") + QLatin1String(kVersao),
                             10, false, moldura));
    textos->addWidget(
        rotulo(QStringLiteral("lab_data"), QString::fromLatin1(kDataVersao), 10, false, moldura));
    textos->addStretch();

    auto *conteudo = new QHBoxLayout(moldura);
    conteudo->addWidget(imagem, 0, Qt::AlignTop);
    conteudo->addLayout(textos);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(moldura);
    setAutoFillBackground(true);
    // Fixing the size at the layout's hint keeps the window at exactly the size its contents ask
    // for.
    setFixedSize(sizeHint());
}

void TF_Apresent::exibir()
{
    // Subtracting the window's own centre from the centre of the available area places it in the
    // middle of the screen, clear of task bars; with no primary screen it is not moved.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // repaint and processEvents draw the window right away, so it appears even if the caller then
    // keeps the event loop busy.
    repaint();
    QApplication::processEvents();
}

} // namespace diads
