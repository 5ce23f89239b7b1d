package vantrel.demo;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.awt.image.BufferedImage;
import java.io.ByteArrayOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import javax.imageio.ImageIO;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

class DemoTest {

  static {
    System.setProperty("java.awt.headless", "true");
    Plots.withText = false;
  }

  private static Demo.Options small(Path out) {
    return Demo.Options.parse(new String[] {
      "--out", out.toString(), "--points", "2000", "--peaks", "40", "--pole-step", "6",
      "--width", "600", "--height", "400", "--pole-size", "300", "--bench-n", "0"});
  }

  private static String run(Demo.Options o, int expectedStatus) {
    ByteArrayOutputStream bytes = new ByteArrayOutputStream();
    int status = Demo.run(o, new PrintStream(bytes, true, StandardCharsets.UTF_8));
    String text = bytes.toString(StandardCharsets.UTF_8);
    assertEquals(expectedStatus, status, text);
    return text;
  }

  @Test
  void bothPartsComputeBothPathsWithinTheBoundsAndWriteTheirPictures(@TempDir Path out) throws Exception {
    String text = run(small(out), 0);
    assertTrue(text.contains("self-check passed"), text);
    assertTrue(text.contains("vector unit  : found"), text);
    for (String png : new String[] {"powder-pattern.png", "pole-figure.png"}) {
      BufferedImage image = ImageIO.read(out.resolve(png).toFile());
      assertTrue(image.getWidth() >= 300 && image.getHeight() >= 300, png);
    }
    // each path against the reference, and the paths against each other, in both parts
    assertEquals(6, text.split(", within the bound ", -1).length - 1, text);
    assertFalse(text.contains("BEYOND"), text);
  }

  @Test
  void aDeviationBeyondTheBoundFailsTheRun(@TempDir Path out) {
    // The paths round differently from the double-precision references, so a bound of
    // zero is exceeded in each part; the pictures are written all the same.
    Demo.Options pattern = small(out);
    pattern.patternBound = 0;
    String text = run(pattern, 1);
    assertTrue(text.contains("s path - double-precision Java evaluation, of the tallest point: "), text);
    assertTrue(text.contains("BEYOND the bound 0"), text);
    assertTrue(Files.exists(out.resolve("powder-pattern.png")));

    Demo.Options angles = small(out);
    angles.angleBound = 0;
    text = run(angles, 1);
    assertTrue(text.matches("(?s).*s path - chi and phi, degrees: [^\\n]*BEYOND.*"), text);
    assertTrue(Files.exists(out.resolve("pole-figure.png")));
  }

  @Test
  void optionsAreCheckedAndHelpNamesThem() {
    for (String[] bad : new String[][] {{"--points"}, {"--points", "ten"}, {"--pole-step", "0"}, {"--bogus"}}) {
      try {
        Demo.Options.parse(bad);
        throw new AssertionError("accepted " + String.join(" ", bad));
      } catch (IllegalArgumentException expected) {
        assertTrue(expected.getMessage().contains(bad[0]), expected.getMessage());
      }
    }
    Demo.Options o = Demo.Options.parse(new String[] {"--out", "x", "--bench-n", "0", "--help"});
    assertTrue(o.help);
    assertEquals(0, o.benchN);
  }

  @Test
  void thePatternPlotShowsTheCurveAndTheDifferencePanel() {
    // a single synthetic peak at 30 on a flat background, and a difference of +-1
    int n = 1000;
    float[] x = new float[n];
    float[] y = new float[n];
    float[] d = new float[n];
    for (int i = 0; i < n; i++) {
      x[i] = 10 + 40f * i / (n - 1);
      y[i] = (float) (100 + 1000 * Math.exp(-Math.pow((x[i] - 30) / 0.5, 2)));
      d[i] = i % 2 == 0 ? 1 : -1;
    }
    BufferedImage image = Plots.pattern(800, 600, "t", "x", "y", x, y, d, "d", new double[] {30});
    int top = -1;
    int bottom = -1;
    int peakColumn = -1;
    // the curve's highest pixel lies in the column of the peak, near the top of the image
    for (int row = 0; row < image.getHeight() && top < 0; row++) {
      for (int col = 0; col < image.getWidth(); col++) {
        if (isBlue(image.getRGB(col, row))) {
          top = row;
          peakColumn = col;
          break;
        }
      }
    }
    for (int row = image.getHeight() - 1; row >= 0 && bottom < 0; row--) {
      for (int col = 0; col < image.getWidth(); col++) {
        if (isRed(image.getRGB(col, row))) {
          bottom = row;
          break;
        }
      }
    }
    assertTrue(top > 0 && top < image.getHeight() / 8, "peak top at row " + top);
    int left = Math.max(70, 800 / 14);
    int right = 800 - Math.max(20, 800 / 60);
    double expectedColumn = left + (30 - 10) / 40.0 * (right - left);
    assertTrue(Math.abs(peakColumn - expectedColumn) <= 3, "peak at column " + peakColumn);
    assertTrue(bottom > image.getHeight() * 2 / 3, "difference panel below, lowest red row " + bottom);
  }

  @Test
  void thePoleFigureColoursEachPoleByItsIntensityInStereographicProjection() {
    // spots of level 10 on a sphere of level 0: the centre, polar 60 at azimuth 90 (up)
    // and polar 80 at azimuth 270 (down)
    float[][] spots = {{0, 0, 10}, {60, 90, 10}, {80, 270, 10}};
    int n = 0;
    float[] polar = new float[46 * 90];
    float[] azimuth = new float[polar.length];
    float[] intensity = new float[polar.length];
    for (int t = 0; t <= 45; t++) {
      for (int r = 0; r < 90; r++) {
        polar[n] = 2 * t;
        azimuth[n] = 4 * r;
        for (float[] spot : spots) {
          double dp = polar[n] - spot[0];
          double da = Math.abs(azimuth[n] - spot[1]);
          da = Math.min(da, 360 - da) * Math.sin(Math.toRadians(polar[n]));
          if (dp * dp + da * da < 60 || (spot[0] == 0 && polar[n] <= 10)) {
            intensity[n] = spot[2];
          }
        }
        n++;
      }
    }
    BufferedImage image = Plots.poleFigure(500, "", polar, azimuth, intensity, 2, "");
    int h = image.getHeight();
    int top = Plots.colour(1).getRGB();
    double[] up = centroid(image, top, 0, h * 38 / 100);
    double[] centre = centroid(image, top, h * 38 / 100, h * 62 / 100);
    double[] down = centroid(image, top, h * 62 / 100, h);
    assertEquals(centre[0], up[0], 2, "the azimuth 90 lies straight above the centre");
    assertEquals(centre[0], down[0], 2, "the azimuth 270 lies straight below the centre");
    double ratio = (centre[1] - up[1]) / (down[1] - centre[1]);
    // stereographic: tan(30) / tan(40) = 0.688 (an equal-area net would give 0.778)
    assertEquals(Math.tan(Math.toRadians(30)) / Math.tan(Math.toRadians(40)), ratio, 0.03);
  }

  /** Mean column and row of the pixels close to one colour in rows [from, to). */
  private static double[] centroid(BufferedImage image, int rgb, int from, int to) {
    double rows = 0;
    double cols = 0;
    int count = 0;
    for (int row = from; row < to; row++) {
      for (int col = 0; col < image.getHeight(); col++) { // the square left of the colour bar
        int p = image.getRGB(col, row);
        int d = Math.abs(((p >> 16) & 255) - ((rgb >> 16) & 255)) + Math.abs(((p >> 8) & 255) - ((rgb >> 8) & 255))
            + Math.abs((p & 255) - (rgb & 255));
        if (d < 16) {
          rows += row;
          cols += col;
          count++;
        }
      }
    }
    assertTrue(count > 10, "pixels of the colour: " + count);
    return new double[] {cols / count, rows / count};
  }

  private static boolean isBlue(int rgb) {
    int r = (rgb >> 16) & 255;
    int b = rgb & 255;
    return b > 120 && r < 120;
  }

  private static boolean isRed(int rgb) {
    int r = (rgb >> 16) & 255;
    int g = (rgb >> 8) & 255;
    return r > 150 && g < 120;
  }
}
