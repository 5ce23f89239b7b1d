package vantrel.demo;

import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.geom.Ellipse2D;
import java.awt.geom.Line2D;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Path;
import java.util.Locale;
import javax.imageio.ImageIO;

/**
 * The demonstration's pictures, drawn with the JDK's own imaging classes (headless):
 * a diffraction pattern with the difference between two evaluations below it, and a
 * pole figure in stereographic projection.
 */
final class Plots {
  private Plots() {}

  /**
   * Whether the pictures carry text. The tests turn it off: the JDK's font rasteriser
   * trips -Xcheck:jni, under which the tests also run.
   */
  static volatile boolean withText = true;

  static final Color BACKGROUND = Color.WHITE;
  private static final Color AXIS = new Color(40, 40, 40);
  private static final Color GRID = new Color(225, 225, 225);
  private static final Color PATTERN = new Color(20, 70, 170);
  private static final Color DIFFERENCE = new Color(200, 40, 30);
  private static final Color MARKS = new Color(0, 130, 60);

  // ---------------------------------------------------------------- the pattern

  /**
   * Draws a pattern {@code y(x)} in the upper panel, tick marks at {@code marks} below
   * it, and {@code diff(x)} in the lower panel, each panel with its own scale.
   *
   * @param x abscissae, increasing
   * @param y the pattern
   * @param diff the difference to show, or null for none
   * @param marks abscissae to mark (peak positions), or null
   */
  static BufferedImage pattern(int width, int height, String title, String xLabel, String yLabel,
      float[] x, float[] y, float[] diff, String diffLabel, double[] marks) {
    BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
    Graphics2D g = start(image);
    Text text = new Text(g, Math.max(11, height / 60));

    int left = Math.max(70, width / 14);
    int right = width - Math.max(20, width / 60);
    int top = Math.max(40, height / 16);
    int bottom = height - Math.max(45, height / 14);
    int gap = diff != null ? Math.max(30, height / 22) : 0;
    int main = diff != null ? (int) ((bottom - top - gap) * 0.72) : bottom - top;
    int marksHeight = marks != null ? Math.max(10, height / 60) : 0;

    double xMin = x[0];
    double xMax = x[x.length - 1];
    double[] yRange = range(y);
    double yMin = Math.min(0, yRange[0]);
    double yMax = yRange[1] + 0.05 * (yRange[1] - yMin);

    text.draw(title, width / 2.0, top / 2.0 + text.ascent() / 2.0, 0.5, Color.BLACK, true);

    // upper panel: the pattern
    Panel upper = new Panel(left, top, right, top + main - marksHeight - 4, xMin, xMax, yMin, yMax);
    upper.grid(g, text, yLabel, false);
    upper.envelope(g, x, y, PATTERN);
    upper.frame(g);
    if (marks != null) {
      g.setColor(MARKS);
      int y0 = top + main - marksHeight;
      for (double m : marks) {
        double px = upper.px(m);
        g.draw(new Line2D.Double(px, y0, px, y0 + marksHeight));
      }
    }

    // lower panel: the difference, with a symmetric scale around 0
    Panel lower = null;
    if (diff != null) {
      double[] d = range(diff);
      double span = Math.max(Math.abs(d[0]), Math.abs(d[1]));
      if (span == 0 || !Double.isFinite(span)) {
        span = 1;
      }
      span *= 1.1;
      lower = new Panel(left, top + main + gap, right, bottom, xMin, xMax, -span, span);
      lower.grid(g, text, diffLabel, true);
      g.setColor(AXIS);
      g.draw(new Line2D.Double(left, lower.py(0), right, lower.py(0)));
      lower.envelope(g, x, diff, DIFFERENCE);
      lower.frame(g);
    }
    Panel last = lower != null ? lower : upper;
    last.xTicks(g, text);
    text.draw(xLabel, (left + right) / 2.0, height - text.descent() - 4, 0.5, Color.BLACK, false);
    g.dispose();
    return image;
  }

  /** A plot area with its data ranges. */
  private static final class Panel {
    final int left;
    final int top;
    final int right;
    final int bottom;
    final double xMin;
    final double xMax;
    final double yMin;
    final double yMax;

    Panel(int left, int top, int right, int bottom, double xMin, double xMax, double yMin, double yMax) {
      this.left = left;
      this.top = top;
      this.right = right;
      this.bottom = bottom;
      this.xMin = xMin;
      this.xMax = xMax;
      this.yMin = yMin;
      this.yMax = yMax == yMin ? yMin + 1 : yMax;
    }

    double px(double x) {
      return left + (x - xMin) / (xMax - xMin) * (right - left);
    }

    double py(double y) {
      return bottom - (y - yMin) / (yMax - yMin) * (bottom - top);
    }

    void grid(Graphics2D g, Text text, String label, boolean compact) {
      double step = niceStep(yMax - yMin, compact ? 4 : 8);
      for (double v = Math.ceil(yMin / step) * step; v <= yMax + 1e-9 * step; v += step) {
        double py = py(v);
        g.setColor(GRID);
        g.draw(new Line2D.Double(left, py, right, py));
        g.setColor(AXIS);
        g.draw(new Line2D.Double(left - 5, py, left, py));
        text.draw(format(v, step), left - 8, py + text.ascent() / 2.0 - 1, 1.0, AXIS, false);
      }
      double xs = niceStep(xMax - xMin, 12);
      g.setColor(GRID);
      for (double v = Math.ceil(xMin / xs) * xs; v <= xMax; v += xs) {
        g.draw(new Line2D.Double(px(v), top, px(v), bottom));
      }
      text.drawVertical(label, text.ascent() + 4, (top + bottom) / 2.0, AXIS);
    }

    void xTicks(Graphics2D g, Text text) {
      double xs = niceStep(xMax - xMin, 12);
      for (double v = Math.ceil(xMin / xs) * xs; v <= xMax; v += xs) {
        double px = px(v);
        g.setColor(AXIS);
        g.draw(new Line2D.Double(px, bottom, px, bottom + 5));
        text.draw(format(v, xs), px, bottom + 8 + text.ascent(), 0.5, AXIS, false);
      }
    }

    void frame(Graphics2D g) {
      g.setColor(AXIS);
      g.drawRect(left, top, right - left, bottom - top);
    }

    /**
     * The curve through (x, y), drawn per pixel column as the span of the values in
     * it joined to the next column, so no narrow peak is lost between two pixels.
     */
    void envelope(Graphics2D g, float[] x, float[] y, Color color) {
      g.setColor(color);
      g.setStroke(new BasicStroke(1.1f));
      int columns = right - left + 1;
      double[] lo = new double[columns];
      double[] hi = new double[columns];
      double[] first = new double[columns];
      double[] last = new double[columns];
      boolean[] used = new boolean[columns];
      for (int i = 0; i < x.length; i++) {
        if (!Float.isFinite(y[i])) {
          continue;
        }
        int c = (int) Math.round(px(x[i])) - left;
        if (c < 0 || c >= columns) {
          continue;
        }
        double v = py(y[i]);
        if (!used[c]) {
          used[c] = true;
          lo[c] = hi[c] = first[c] = v;
        }
        lo[c] = Math.min(lo[c], v);
        hi[c] = Math.max(hi[c], v);
        last[c] = v;
      }
      g.setClip(left, top, right - left + 1, bottom - top + 1);
      int previous = -1;
      for (int c = 0; c < columns; c++) {
        if (!used[c]) {
          continue;
        }
        if (previous >= 0) {
          g.draw(new Line2D.Double(left + previous, last[previous], left + c, first[c]));
        }
        g.draw(new Line2D.Double(left + c, lo[c], left + c, hi[c]));
        previous = c;
      }
      g.setClip(null);
      g.setStroke(new BasicStroke(1f));
    }
  }

  // ----------------------------------------------------------- the pole figure

  /**
   * Draws a pole figure: each measured point, at its polar angle and azimuth
   * (degrees), in stereographic projection of the upper hemisphere (radius {@code
   * tan(polar / 2)}, azimuth counter-clockwise from the right), coloured by its
   * intensity. Every point is spread over the pixels of its grid cell ({@code
   * gridStep} degrees wide), and a pixel shows the weighted mean of the points that
   * reach it.
   */
  static BufferedImage poleFigure(int size, String title, float[] polar, float[] azimuth,
      float[] intensity, double gridStep, String unit) {
    int barWidth = Math.max(70, size / 8);
    int width = size + barWidth;
    BufferedImage image = new BufferedImage(width, size, BufferedImage.TYPE_INT_RGB);
    Graphics2D g = start(image);
    Text text = new Text(g, Math.max(11, size / 48));

    int margin = Math.max(40, size / 12);
    double radius = (size - 2.0 * margin) / 2;
    double cx = size / 2.0;
    double cy = size / 2.0 + text.ascent() / 2.0;
    double[] range = range(intensity);
    double lo = range[0];
    double hi = range[1] > range[0] ? range[1] : range[0] + 1;

    int n = (int) Math.ceil(2 * radius) + 1;
    double ox = cx - radius;
    double oy = cy - radius;
    double[] sum = new double[n * n];
    double[] weight = new double[n * n];
    double step = Math.toRadians(gridStep);
    for (int i = 0; i < polar.length; i++) {
      if (!Float.isFinite(polar[i]) || !Float.isFinite(azimuth[i]) || !Float.isFinite(intensity[i])) {
        continue;
      }
      double p = Math.toRadians(polar[i]);
      double a = Math.toRadians(azimuth[i]);
      double r = radius * Math.tan(p / 2);
      double x = cx + r * Math.cos(a) - ox;
      double y = cy - r * Math.sin(a) - oy;
      // size of the point's grid cell on the picture, radially and along the circle
      double half = Math.cos(p / 2);
      double spacing = Math.max(radius * step / (2 * half * half), r * step);
      double sigma = Math.max(0.8, 0.55 * spacing);
      int reach = (int) Math.ceil(2.2 * sigma);
      for (int yy = (int) y - reach; yy <= (int) y + reach; yy++) {
        if (yy < 0 || yy >= n) {
          continue;
        }
        for (int xx = (int) x - reach; xx <= (int) x + reach; xx++) {
          if (xx < 0 || xx >= n) {
            continue;
          }
          double d2 = (xx + 0.5 - x) * (xx + 0.5 - x) + (yy + 0.5 - y) * (yy + 0.5 - y);
          double w = Math.exp(-d2 / (2 * sigma * sigma));
          sum[yy * n + xx] += w * intensity[i];
          weight[yy * n + xx] += w;
        }
      }
    }
    for (int yy = 0; yy < n; yy++) {
      for (int xx = 0; xx < n; xx++) {
        double dx = xx + 0.5 - radius;
        double dy = yy + 0.5 - radius;
        int k = yy * n + xx;
        if (dx * dx + dy * dy <= radius * radius && weight[k] > 1e-6) {
          int px = (int) ox + xx;
          int py = (int) oy + yy;
          if (px >= 0 && px < width && py >= 0 && py < size) {
            image.setRGB(px, py, colour((sum[k] / weight[k] - lo) / (hi - lo)).getRGB());
          }
        }
      }
    }

    // the net: rings of equal polar angle, azimuth spokes, the outline
    g.setColor(new Color(255, 255, 255, 110));
    g.setStroke(new BasicStroke(1f, BasicStroke.CAP_BUTT, BasicStroke.JOIN_MITER, 10f,
        new float[] {4f, 4f}, 0f));
    for (int ring = 30; ring < 90; ring += 30) {
      double r = radius * Math.tan(Math.toRadians(ring) / 2);
      g.draw(new Ellipse2D.Double(cx - r, cy - r, 2 * r, 2 * r));
    }
    for (int spoke = 0; spoke < 360; spoke += 30) {
      double a = Math.toRadians(spoke);
      g.draw(new Line2D.Double(cx, cy, cx + radius * Math.cos(a), cy - radius * Math.sin(a)));
    }
    g.setStroke(new BasicStroke(1.5f));
    g.setColor(AXIS);
    g.draw(new Ellipse2D.Double(cx - radius, cy - radius, 2 * radius, 2 * radius));
    for (int spoke = 0; spoke < 360; spoke += 30) {
      double a = Math.toRadians(spoke);
      double c = Math.cos(a);
      double s = Math.sin(a);
      g.draw(new Line2D.Double(cx + radius * c, cy - radius * s, cx + (radius + 6) * c, cy - (radius + 6) * s));
      double lx = cx + (radius + 10 + text.height() * 0.9) * c;
      double ly = cy - (radius + 10 + text.height() * 0.9) * s + text.ascent() / 2.0;
      text.draw(spoke + "\u00b0", lx, ly, 0.5, AXIS, false);
    }
    g.setStroke(new BasicStroke(1f));
    text.draw(title, size / 2.0, margin / 2.0, 0.5, Color.BLACK, true);

    // colour bar
    int bx = size + barWidth / 6;
    int bw = Math.max(14, barWidth / 5);
    int by0 = (int) (cy - radius);
    int by1 = (int) (cy + radius);
    for (int y = by0; y <= by1; y++) {
      g.setColor(colour(1.0 - (y - by0) / (double) (by1 - by0)));
      g.drawLine(bx, y, bx + bw, y);
    }
    g.setColor(AXIS);
    g.drawRect(bx, by0, bw, by1 - by0);
    double tick = niceStep(hi - lo, 6);
    for (double v = Math.ceil(lo / tick) * tick; v <= hi + 1e-9 * tick; v += tick) {
      double y = by1 - (v - lo) / (hi - lo) * (by1 - by0);
      g.draw(new Line2D.Double(bx + bw, y, bx + bw + 4, y));
      text.draw(format(v, tick), bx + bw + 7, y + text.ascent() / 2.0 - 1, 0.0, AXIS, false);
    }
    text.draw(unit, bx + bw / 2.0, by1 + text.height() + 6, 0.5, AXIS, false);
    g.dispose();
    return image;
  }

  /** A perceptually even colour map from dark blue through green to yellow, t in [0, 1]. */
  static Color colour(double t) {
    final int[][] anchors = {
      {68, 1, 84}, {72, 40, 120}, {62, 74, 137}, {49, 104, 142}, {38, 130, 142},
      {31, 158, 137}, {53, 183, 121}, {109, 205, 89}, {180, 222, 44}, {253, 231, 37}};
    if (!(t > 0)) {
      t = 0;
    }
    if (t > 1) {
      t = 1;
    }
    double f = t * (anchors.length - 1);
    int i = Math.min((int) f, anchors.length - 2);
    double w = f - i;
    int[] a = anchors[i];
    int[] b = anchors[i + 1];
    return new Color((int) Math.round(a[0] + w * (b[0] - a[0])),
        (int) Math.round(a[1] + w * (b[1] - a[1])), (int) Math.round(a[2] + w * (b[2] - a[2])));
  }

  // ---------------------------------------------------------------- utilities

  static void write(BufferedImage image, Path file) throws IOException {
    if (!ImageIO.write(image, "png", file.toFile())) {
      throw new IOException("no PNG writer in this JDK");
    }
  }

  private static Graphics2D start(BufferedImage image) {
    Graphics2D g = image.createGraphics();
    g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
    g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
    g.setRenderingHint(RenderingHints.KEY_STROKE_CONTROL, RenderingHints.VALUE_STROKE_PURE);
    g.setColor(BACKGROUND);
    g.fillRect(0, 0, image.getWidth(), image.getHeight());
    return g;
  }

  /** Smallest and largest finite value (0 and 1 when there is none). */
  static double[] range(float[] v) {
    double lo = Double.POSITIVE_INFINITY;
    double hi = Double.NEGATIVE_INFINITY;
    for (float f : v) {
      if (Float.isFinite(f)) {
        lo = Math.min(lo, f);
        hi = Math.max(hi, f);
      }
    }
    return lo <= hi ? new double[] {lo, hi} : new double[] {0, 1};
  }

  /** A step of 1, 2 or 5 times a power of ten that cuts {@code span} into about {@code parts}. */
  static double niceStep(double span, int parts) {
    if (!(span > 0) || !Double.isFinite(span)) {
      return 1;
    }
    double raw = span / parts;
    double power = Math.pow(10, Math.floor(Math.log10(raw)));
    double m = raw / power;
    return (m < 1.5 ? 1 : m < 3.5 ? 2 : m < 7.5 ? 5 : 10) * power;
  }

  static String format(double v, double step) {
    if (Math.abs(v) < step * 1e-6) {
      v = 0;
    }
    double a = Math.abs(step);
    if (a >= 1 && Math.abs(v) < 1e6) {
      return String.format(Locale.ROOT, "%.0f", v);
    }
    if (a >= 1e-4 && Math.abs(v) < 1e6) {
      int digits = (int) Math.ceil(-Math.log10(a) - 1e-9);
      return String.format(Locale.ROOT, "%." + digits + "f", v);
    }
    return String.format(Locale.ROOT, "%.1e", v);
  }

  /**
   * Text on the picture. A JDK without fonts (a bare headless runtime) cannot draw
   * text; the pictures are then drawn without it.
   */
  private static final class Text {
    private final Graphics2D g;
    private final int size;
    private FontMetrics metrics;
    private boolean usable = true;

    Text(Graphics2D g, int size) {
      this.g = g;
      this.size = size;
      if (!withText) {
        usable = false;
        return;
      }
      try {
        g.setFont(new Font(Font.SANS_SERIF, Font.PLAIN, size));
        metrics = g.getFontMetrics();
      } catch (RuntimeException | Error e) {
        usable = false;
      }
    }

    int ascent() {
      return usable ? metrics.getAscent() : size;
    }

    int descent() {
      return usable ? metrics.getDescent() : size / 4;
    }

    int height() {
      return usable ? metrics.getHeight() : size;
    }

    /** Draws s with its baseline at y, anchored at x by {@code align} (0 left, 1 right). */
    void draw(String s, double x, double y, double align, Color color, boolean bold) {
      if (!usable) {
        return;
      }
      try {
        Font plain = g.getFont();
        if (bold) {
          g.setFont(plain.deriveFont(Font.BOLD, size * 1.15f));
        }
        double w = g.getFontMetrics().stringWidth(s);
        g.setColor(color);
        g.drawString(s, (float) (x - align * w), (float) y);
        g.setFont(plain);
      } catch (RuntimeException | Error e) {
        usable = false;
      }
    }

    void drawVertical(String s, double x, double y, Color color) {
      if (!usable) {
        return;
      }
      try {
        Graphics2D r = (Graphics2D) g.create();
        r.translate(x, y);
        r.rotate(-Math.PI / 2);
        r.setColor(color);
        r.drawString(s, (float) (-metrics.stringWidth(s) / 2.0), 0f);
        r.dispose();
      } catch (RuntimeException | Error e) {
        usable = false;
      }
    }
  }
}
