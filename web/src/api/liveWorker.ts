// The live worker: takes the backend's WebSocket off the page's thread, so that a flood of
// messages costs the page one message per change signal and one per progress batch.
import { serveLiveConnection } from './liveChannel';

serveLiveConnection(self);
