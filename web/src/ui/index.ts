export type { DropHandler, PageContext, Route, SetDrop, Toast, ToastKind } from './context';
export { FaceGroupCard } from './FaceGroupCard';
export { Modal } from './Modal';
export { MoreOptions } from './MoreOptions';
export { ProgressBar } from './ProgressBar';
export { SegmentedControl } from './SegmentedControl';
export { ToastStack } from './ToastStack';
export { useToasts } from './useToasts';
export { usePageData } from './usePageData';
