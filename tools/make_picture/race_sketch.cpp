#include "tools/make_picture/race_sketch.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>
#include <numbers>

namespace race {
namespace {

// The race's centre lies just off the sketch at the lower left; the band is the stretch of
// the race from nearly straight up to a little above the horizontal.
constexpr QPointF kCentre(18.0, 158.0);
constexpr double kOuterRadius = 140.0;
constexpr double kInnerRadius = 104.0;
constexpr double kBallRadius = (kOuterRadius - kInnerRadius) / 2;
constexpr double kPitchRadius = (kOuterRadius + kInnerRadius) / 2;
constexpr double kBandFrom = -87.0;  // degrees, screen orientation: y grows downwards
constexpr double kBandTo = -6.0;
constexpr double kFirstBall = -77.0;

double Radians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

QPointF OnRace(double radius, double degrees) {
  return kCentre + radius * QPointF(std::cos(Radians(degrees)), std::sin(Radians(degrees)));
}

// Neighbouring balls touch: their centres are one diameter apart on the pitch circle, so the
// angle between them is 2·asin(r / R), 13.8° here.
double BallStep() {
  return 2.0 * std::asin(kBallRadius / kPitchRadius) * 180.0 / std::numbers::pi;
}

double BallAngle(int index) {
  return kFirstBall + index * BallStep();
}

// Qt counts arc angles anticlockwise in 1/16 degree with y upwards.
void DrawRaceArc(QPainter& page, double radius, double from, double to) {
  const QRectF circle(kCentre.x() - radius, kCentre.y() - radius, 2 * radius, 2 * radius);
  page.drawArc(circle, static_cast<int>(std::lround(-from * 16)),
               static_cast<int>(std::lround(-(to - from) * 16)));
}

void DrawArrow(QPainter& page, QPointF from, QPointF tip) {
  page.drawLine(from, tip);
  const QPointF along = (tip - from) / std::hypot(tip.x() - from.x(), tip.y() - from.y());
  const QPointF across(-along.y(), along.x());
  constexpr double kLength = 7.0;
  constexpr double kHalfWidth = 2.5;
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(tip - kLength * along + kHalfWidth * across);
  head.lineTo(tip - kLength * along - kHalfWidth * across);
  head.closeSubpath();
  page.fillPath(head, page.pen().color());
}

}  // namespace

void DrawRaceSketch(QPainter& page) {
  page.save();
  page.setRenderHint(QPainter::Antialiasing);
  page.setBrush(Qt::NoBrush);
  page.setPen(QPen(Qt::black, 1.3));
  DrawRaceArc(page, kOuterRadius, kBandFrom, kBandTo);
  DrawRaceArc(page, kInnerRadius, kBandFrom, kBandTo);

  for (int ball = 0; ball < 4; ++ball) {
    page.drawEllipse(OnRace(kPitchRadius, BallAngle(ball)), kBallRadius, kBallRadius);
  }
  const QPointF top_centre = OnRace(kPitchRadius, BallAngle(0));
  page.drawLine(top_centre, top_centre + QPointF(kBallRadius, 0.0));

  QPen dotted(Qt::black, 1.0, Qt::DotLine);
  page.setPen(dotted);
  DrawRaceArc(page, kPitchRadius, kBandFrom + 2.0, kBandTo - 2.0);

  // The longer arrow crosses the inner arc into the gap beside the second ball; the shorter
  // stops on the inner arc beside the third.
  page.setPen(QPen(Qt::black, 1.1));
  const QPointF start(31.0, 163.0);
  DrawArrow(page, start, OnRace(kInnerRadius + 9.0, (BallAngle(1) + BallAngle(2)) / 2));
  DrawArrow(page, start, OnRace(kInnerRadius, (BallAngle(2) + BallAngle(3)) / 2));
  page.restore();
}

}  // namespace race
