export { apiBase, isDesktop } from './env';
export { apiClient, apiRequest, revealInFileManager } from './request';
export { connectEvents } from './live';
export { isJobEnded, waitForJob } from './jobs';
export { errorText, isFiniteNumber, isRecord, type LooseRecord } from './loose';
export { pickFile, pickFolder } from './choosers';
export { listenFileDrops } from './drops';
export { readStored, writeStored } from './storage';
export type * from './types';
