package vantrel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.ByteArrayOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;

import org.junit.jupiter.api.Test;

class VectorUnitTest {

  @Test
  void answersTrueOnTheArchitecturesWithAVectorUnitAndIsStable() {
    for (int i = 0; i < 3; i++) {
      assertEquals(Host.hasVectorUnit(), JNIAltivec.IsAltiVecAvailable(), Host.ARCH);
    }
  }

  /** On a host with AVX2 and FMA (or AVX-512) a missing wide unit fails here, not in silence. */
  @Test
  void usesTheTargetAndLanesThisHostHas() {
    assertEquals(Host.vectorLanes(), NativeVersion.vectorLanes(), Host.ARCH);
    assertEquals(Host.vectorTarget(), NativeVersion.vectorTarget(), Host.ARCH);
  }

  /** The self-check names the target that runs and its lanes. */
  @Test
  void selfCheckNamesTheTargetAndItsLanes() {
    ByteArrayOutputStream bytes = new ByteArrayOutputStream();
    assertTrue(NativeLoader.selfCheck(new PrintStream(bytes, true, StandardCharsets.UTF_8)));
    String text = bytes.toString(StandardCharsets.UTF_8);
    String expected = "vector unit  : found; the v paths compute " + Host.vectorLanes() + " lanes at a time (target "
        + Host.vectorTarget() + ": ";
    assertTrue(text.contains(expected), text);
  }
}
