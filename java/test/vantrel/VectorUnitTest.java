package vantrel;

import static org.junit.jupiter.api.Assertions.assertEquals;

import org.junit.jupiter.api.Test;

class VectorUnitTest {

  @Test
  void answersTrueOnTheArchitecturesWithAVectorUnitAndIsStable() {
    String arch = System.getProperty("os.arch");
    boolean expected = arch.equals("amd64") || arch.equals("x86_64") || arch.equals("aarch64");
    for (int i = 0; i < 3; i++) {
      assertEquals(expected, JNIAltivec.IsAltiVecAvailable(), arch);
    }
  }
}
