package vantrel;

import static org.junit.jupiter.api.Assertions.assertEquals;

import org.junit.jupiter.api.Test;

class VectorUnitTest {

  @Test
  void answersTrueOnTheArchitecturesWithAVectorUnitAndIsStable() {
    for (int i = 0; i < 3; i++) {
      assertEquals(Host.hasVectorUnit(), JNIAltivec.IsAltiVecAvailable(), Host.ARCH);
    }
  }

  /** On a host with AVX2 and FMA a missing wide unit fails here, not in silence. */
  @Test
  void usesTheLanesThisHostHas() {
    assertEquals(Host.vectorLanes(), NativeVersion.vectorLanes(), Host.ARCH);
  }
}
