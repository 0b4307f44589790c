// Gives the page's thread back until a task of its own: input, drawing and other work waiting
// meanwhile run first. A message to oneself, not a timer, which browsers hold back by 4 ms once
// timers nest.
export function nextTask(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}
