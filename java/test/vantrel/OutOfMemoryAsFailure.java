package vantrel;

import java.lang.reflect.Constructor;
import java.lang.reflect.Method;
import org.junit.jupiter.api.extension.ExtensionContext;
import org.junit.jupiter.api.extension.InvocationInterceptor;
import org.junit.jupiter.api.extension.ReflectiveInvocationContext;

/**
 * Reports an {@link OutOfMemoryError} thrown by a test, or by a method run around one,
 * as the failure of that test. JUnit takes the error for an unrecoverable one and ends
 * the whole run there, without the summary of the other tests; but the library reports
 * storage the JVM did not give as this error, and one test that meets it must not hide
 * the outcome of the rest. The error becomes the cause of an {@link AssertionError}.
 *
 * <p>Registered for every test class by the service file beside the tests (the runs set
 * {@code junit.jupiter.extensions.autodetection.enabled}).
 */
public final class OutOfMemoryAsFailure implements InvocationInterceptor {

  private interface Call<T> {
    T proceed() throws Throwable;
  }

  private static <T> T failing(Call<T> call) throws Throwable {
    try {
      return call.proceed();
    } catch (OutOfMemoryError e) {
      throw new AssertionError("out of memory: " + e.getMessage(), e);
    }
  }

  @Override
  public <T> T interceptTestClassConstructor(Invocation<T> invocation,
      ReflectiveInvocationContext<Constructor<T>> context, ExtensionContext extension) throws Throwable {
    return failing(invocation::proceed);
  }

  @Override
  public void interceptBeforeAllMethod(Invocation<Void> invocation,
      ReflectiveInvocationContext<Method> context, ExtensionContext extension) throws Throwable {
    failing(invocation::proceed);
  }

  @Override
  public void interceptBeforeEachMethod(Invocation<Void> invocation,
      ReflectiveInvocationContext<Method> context, ExtensionContext extension) throws Throwable {
    failing(invocation::proceed);
  }

  @Override
  public void interceptTestMethod(Invocation<Void> invocation,
      ReflectiveInvocationContext<Method> context, ExtensionContext extension) throws Throwable {
    failing(invocation::proceed);
  }

  @Override
  public <T> T interceptTestFactoryMethod(Invocation<T> invocation,
      ReflectiveInvocationContext<Method> context, ExtensionContext extension) throws Throwable {
    return failing(invocation::proceed);
  }

  @Override
  public void interceptTestTemplateMethod(Invocation<Void> invocation,
      ReflectiveInvocationContext<Method> context, ExtensionContext extension) throws Throwable {
    failing(invocation::proceed);
  }

  @Override
  public void interceptAfterEachMethod(Invocation<Void> invocation,
      ReflectiveInvocationContext<Method> context, ExtensionContext extension) throws Throwable {
    failing(invocation::proceed);
  }

  @Override
  public void interceptAfterAllMethod(Invocation<Void> invocation,
      ReflectiveInvocationContext<Method> context, ExtensionContext extension) throws Throwable {
    failing(invocation::proceed);
  }
}
